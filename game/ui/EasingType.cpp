#include "game/ui/EasingType.h"

#include "engine/tween/Tween.h"

Ease ToEase(EasingType type) { return static_cast<Ease>(static_cast<int32_t>(type)); }

void ApplyEasing(Tween& tween, EasingType type, const TweenCurve& curve) {
    if (type == EasingType::Custom)
        tween.SetEase(curve);
    else
        tween.SetEase(ToEase(type));
}

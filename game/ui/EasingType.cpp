#include "game/ui/EasingType.h"

#include "engine/tween/Tween.h"

static_assert(static_cast<int32_t>(Ease::Linear) == static_cast<int32_t>(EasingType::Linear) &&
                  static_cast<int32_t>(Ease::InOutFlash) == static_cast<int32_t>(EasingType::InOutFlash) &&
                  static_cast<int32_t>(Ease::Custom) == static_cast<int32_t>(EasingType::Custom),
              "EasingType follows Ease value for value");

Ease ToEase(EasingType type) { return static_cast<Ease>(static_cast<int32_t>(type)); }

void ApplyEasing(Tween& tween, EasingType type, const TweenCurve& curve) {
    if (type == EasingType::Custom)
        tween.SetEase(curve);
    else
        tween.SetEase(ToEase(type));
}

/*
 * Applies a designer's easing choice to tweens and starts scale animations with it, either as one
 * tween or as an x and a y tween side by side.
 */
#include "game/ui/EasingType.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

Ease ToEase(EasingType type) { return static_cast<Ease>(static_cast<int32_t>(type)); }

void ApplyEasing(Tween& tween, EasingType type, const TweenCurve& curve) {
    if (type == EasingType::Custom)
        tween.SetEase(curve);
    else
        tween.SetEase(ToEase(type));
}

namespace {
// A Custom type with no curve takes the second branch, so a null pointer is never dereferenced.
void EaseBy(Tween& tween, EasingType type, const TweenCurve* curve) {
    if (type == EasingType::Custom && curve)
        tween.SetEase(*curve);
    else
        tween.SetEase(ToEase(type));
}
}  // namespace

void PlayScale(Transform* t, const ScaleAnimation& a, std::function<void()> onComplete) {
    if (!a.separateAxes) {
        Tween whole = Tweens::Scale(t, a.to, a.seconds);
        whole.SetUpdate(a.realTime).SetDelay(a.delay).OnComplete(std::move(onComplete));
        EaseBy(whole, a.ease, a.curve);
        return;
    }
    Tween x = Tweens::ScaleX(t, a.to.x, a.seconds);
    // Only the x tween carries the callback, so a pair of tweens reports completion once. Both
    // share the same delay and duration.
    x.SetUpdate(a.realTime).SetDelay(a.delay).OnComplete(std::move(onComplete));
    EaseBy(x, a.xEase, a.xCurve);
    Tween y = Tweens::ScaleY(t, a.to.x, a.seconds);
    y.SetUpdate(a.realTime).SetDelay(a.delay);
    EaseBy(y, a.yEase, a.yCurve);
}

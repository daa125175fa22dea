#pragma once
// The easing a designer picks for a panel or button animation: the tween library's Ease, where
// Custom means "use the curve drawn next to this field".
#include <array>
#include <cstddef>
#include <cstdint>

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCurve.h"
#include "game/core/EnumTraits.h"

class Transform;
class Tween;

// The designer's easing is the tween library's Ease itself; its names come from the one list.
using EasingType = Ease;
template <>
struct EnumTraits<Ease> {
    static constexpr std::array<EnumMember<Ease>, kEaseCount> members = [] {
        std::array<EnumMember<Ease>, kEaseCount> out{};
        for (size_t i = 0; i < kEaseCount; ++i) out[i] = {EaseAt(i), kEaseNames[i]};
        return out;
    }();
};

// The tween library's curve of the same name (Custom maps to Ease::Custom).
Ease ToEase(EasingType type);
// Eases `tween` by `type`, or by `curve` when the type is Custom.
void ApplyEasing(Tween& tween, EasingType type, const TweenCurve& curve);

// A scale animation of the panel and button animations: the whole scale to `to` with one ease,
// or x and y each to `to.x` with their own (z left alone), after `delay`, on real time when
// `realTime`. Curves are used when their type is Custom.
struct ScaleAnimation {
    Vec3 to{1.f};
    float seconds = 0.f;
    float delay = 0.f;
    bool realTime = false;
    bool separateAxes = false;
    EasingType ease = EasingType::OutQuad;
    const TweenCurve* curve = nullptr;
    EasingType xEase = EasingType::OutQuad;
    const TweenCurve* xCurve = nullptr;
    EasingType yEase = EasingType::OutQuad;
    const TweenCurve* yCurve = nullptr;
};
// Starts `animation` on `t`; `onComplete` goes on the whole tween or, per axis, on the x tween.
void PlayScale(Transform* t, const ScaleAnimation& animation, std::function<void()> onComplete);

#pragma once
// The easing a designer picks for a panel or button animation. Members and values are those of
// the tween library's Ease, one to one; Custom means "use the curve drawn next to this field".
#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCurve.h"
#include "game/core/EnumTraits.h"

class Tween;

enum class EasingType : int32_t {
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
    Custom = 36,
};
template <>
struct EnumTraits<EasingType> {
    using E = EasingType;
    static constexpr EnumMember<E> members[] = {
        {E::Linear, "Linear"},
        {E::InSine, "InSine"},
        {E::OutSine, "OutSine"},
        {E::InOutSine, "InOutSine"},
        {E::InQuad, "InQuad"},
        {E::OutQuad, "OutQuad"},
        {E::InOutQuad, "InOutQuad"},
        {E::InCubic, "InCubic"},
        {E::OutCubic, "OutCubic"},
        {E::InOutCubic, "InOutCubic"},
        {E::InQuart, "InQuart"},
        {E::OutQuart, "OutQuart"},
        {E::InOutQuart, "InOutQuart"},
        {E::InQuint, "InQuint"},
        {E::OutQuint, "OutQuint"},
        {E::InOutQuint, "InOutQuint"},
        {E::InExpo, "InExpo"},
        {E::OutExpo, "OutExpo"},
        {E::InOutExpo, "InOutExpo"},
        {E::InCirc, "InCirc"},
        {E::OutCirc, "OutCirc"},
        {E::InOutCirc, "InOutCirc"},
        {E::InElastic, "InElastic"},
        {E::OutElastic, "OutElastic"},
        {E::InOutElastic, "InOutElastic"},
        {E::InBack, "InBack"},
        {E::OutBack, "OutBack"},
        {E::InOutBack, "InOutBack"},
        {E::InBounce, "InBounce"},
        {E::OutBounce, "OutBounce"},
        {E::InOutBounce, "InOutBounce"},
        {E::Flash, "Flash"},
        {E::InFlash, "InFlash"},
        {E::OutFlash, "OutFlash"},
        {E::InOutFlash, "InOutFlash"},
        {E::Custom, "Custom"},
    };
};

// The tween library's curve of the same name (Custom maps to Ease::Custom).
Ease ToEase(EasingType type);
// Eases `tween` by `type`, or by `curve` when the type is Custom.
void ApplyEasing(Tween& tween, EasingType type, const TweenCurve& curve);

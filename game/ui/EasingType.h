#pragma once
// The easing a designer picks for a panel or button animation: the tween library's Ease, where
// Custom means "use the curve drawn next to this field".
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCurve.h"
#include "game/core/EnumTraits.h"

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

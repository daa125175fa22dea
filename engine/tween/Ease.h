#pragma once
// The named easing curves: t in [0, 1] (fraction of a tween's duration) -> eased fraction,
// 0 at t = 0 and 1 at t = 1. The UI's easing enumeration (EasingType) is this one, so a
// designer's choice maps by value or by name. Back and Elastic leave [0, 1] on the
// way (Back overshoots by the usual 1.70158).
//
// Flash family (this engine's own definition): a triangle wave of `strokes` straight strokes
// 0 -> 1 -> 0 -> ... -> 1 (odd, so it ends at 1; default 3). Flash is the plain wave; InFlash
// scales it by t (the flashes build up), OutFlash raises its dips by t (they die down onto 1),
// InOutFlash does the first in its first half and the second in its second half.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class Ease : int32_t {
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    Custom,  // the tween's own curve (SetEase with a curve); evaluated on its own it is Linear
};

inline constexpr size_t kEaseCount = 36;
// Every member's name in member order (Linear, the first, is 1): the one list of easing names,
// which the UI's enumeration tables read too.
inline constexpr std::array<std::string_view, kEaseCount> kEaseNames = {
    "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",     "OutQuad",
    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",    "OutQuart",
    "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",     "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",  "OutElastic",
    "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",   "OutBounce",
    "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash", "Custom"};
constexpr Ease EaseAt(size_t index) { return static_cast<Ease>(static_cast<int32_t>(index) + 1); }
static_assert(EaseAt(kEaseCount - 1) == Ease::Custom, "a name for every member");

inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr int kFlashStrokes = 3;

// `param` tunes the families that have one: the overshoot of Back, the stroke count of Flash
// (rounded to the nearest odd count >= 1). Other curves ignore it.
float EaseEval(Ease ease, float t);
float EaseEval(Ease ease, float t, float param);

std::string ToString(Ease ease);                       // "OutBack"
std::optional<Ease> ParseEase(std::string_view name);  // member names only

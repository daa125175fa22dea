/*
 * Turns a time fraction into an eased fraction by a closed formula for each curve, with no state.
 * The two-argument EaseEval supplies a default parameter and calls the other, which does the work
 * through the helpers. The power, back and bounce in-out curves run the in shape at double speed
 * and half height, then the out shape likewise, meeting at 0.5. t is not clamped in general, so
 * callers should pass 0 to 1. Names and enum values convert through kEaseNames, where a value is
 * its index plus one.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;

// In/Out/InOut of a power curve, written around the "out" mirror so each family is one line.
float PowIn(float t, int n) { return std::pow(t, static_cast<float>(n)); }
// The in curve turned about its centre: t = 0.25 with n = 2 gives 1 - 0.75^2 = 0.4375.
float PowOut(float t, int n) { return 1.f - std::pow(1.f - t, static_cast<float>(n)); }
// For n = 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 0.5 + 0.5 * 0.75 = 0.875.
float PowInOut(float t, int n) {
    return t < 0.5f ? 0.5f * PowIn(2.f * t, n) : 0.5f + 0.5f * PowOut(2.f * t - 1.f, n);
}

// Four parabolas of equal steepness. n is d squared, so the first reaches 1 at t = 1/d. The others
// have their low points at 0.75, 0.9375 and 0.984375 and meet 1 at both ends; the second reaches
// 0.5/d to either side, giving 0.25 + 0.75 = 1.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine dying away onto 1. The quarter-period shift makes the sine start at -1, so the sum starts
// at 0. At t = 1 the formula alone would give about 1.0005, hence the pinned end.
float ElasticOut(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    constexpr float period = 0.3f;
    return std::pow(2.f, -10.f * t) * std::sin((t - period / 4.f) * (2.f * kPi) / period) + 1.f;
}

// The mirror of the out curve: equal to 1 - ElasticOut(1 - t).
float ElasticIn(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    constexpr float period = 0.3f;
    const float u = t - 1.f;
    return -std::pow(2.f, 10.f * u) * std::sin((u - period / 4.f) * (2.f * kPi) / period);
}

float ElasticInOut(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    constexpr float period = 0.45f;  // the in-out variant stretches the period by 1.5
    // u runs from -1 to 1. At u = 0 the wave is -1, so both branches give 0.5 and the halves join.
    const float u = 2.f * t - 1.f;
    const float wave = std::sin((u - period / 4.f) * (2.f * kPi) / period);
    return u < 0.f ? -0.5f * std::pow(2.f, 10.f * u) * wave : 0.5f * std::pow(2.f, -10.f * u) * wave + 1.f;
}

// Stays below 0 until t = s / (s + 1), about 0.63 for the default s, with a lowest value near
// -0.1.
float BackIn(float t, float s) { return t * t * ((s + 1.f) * t - s); }
float BackOut(float t, float s) {
    const float u = t - 1.f;
    return u * u * ((s + 1.f) * u + s) + 1.f;
}
float BackInOut(float t, float s) {
    // Halving each half's height would halve the overshoot too; the larger s keeps it near 0.1 for
    // the default.
    s *= 1.525f;
    return t < 0.5f ? 0.5f * BackIn(2.f * t, s) : 0.5f + 0.5f * BackOut(2.f * t - 1.f, s);
}

float FlashWave(float t, int strokes) {
    const float x = t * static_cast<float>(strokes);
    // With 3 strokes, t = 0.4 gives x = 1.2, k = 1, f = 0.2 and so 0.8 on the falling stroke. At t
    // = 1 the cap keeps k on the last stroke, 2, with f = 1.
    const int k = std::min(static_cast<int>(std::floor(x)), strokes - 1);
    const float f = x - static_cast<float>(k);
    return (k % 2 == 0) ? f : 1.f - f;
}

// An odd count makes the last stroke a rising one: 0.2 becomes 1, 2.5 rounds to 3, and 4 goes up
// to 5.
int FlashStrokes(float param) {
    int n = static_cast<int>(std::lround(param));
    if (n < 1) n = 1;
    if (n % 2 == 0) n += 1;
    return n;
}
}  // namespace

float EaseEval(Ease ease, float t) {
    switch (ease) {
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
            return EaseEval(ease, t, kBackOvershoot);
        default:
            return EaseEval(ease, t, static_cast<float>(kFlashStrokes));
    }
}

float EaseEval(Ease ease, float t, float param) {
    switch (ease) {
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return 0.5f * (1.f - std::cos(kPi * t));
        case Ease::InQuad:
            return PowIn(t, 2);
        case Ease::OutQuad:
            return PowOut(t, 2);
        case Ease::InOutQuad:
            return PowInOut(t, 2);
        case Ease::InCubic:
            return PowIn(t, 3);
        case Ease::OutCubic:
            return PowOut(t, 3);
        case Ease::InOutCubic:
            return PowInOut(t, 3);
        case Ease::InQuart:
            return PowIn(t, 4);
        case Ease::OutQuart:
            return PowOut(t, 4);
        case Ease::InOutQuart:
            return PowInOut(t, 4);
        case Ease::InQuint:
            return PowIn(t, 5);
        case Ease::OutQuint:
            return PowOut(t, 5);
        case Ease::InOutQuint:
            return PowInOut(t, 5);
        // The exponential curves are pinned at their ends: 2^-10 is not quite 0.
        case Ease::InExpo:
            return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo:
            return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            // Both branches give 0.5 at the middle; t = 0.25 gives 0.5 * 2^-5, about 0.0156.
            return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f)
                            : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
        case Ease::InCirc:
            // The max keeps a t slightly above 1 from taking the root of a negative number.
            return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.f, 1.f - (t - 1.f) * (t - 1.f)));
        case Ease::InOutCirc:
            return t < 0.5f
                       ? 0.5f * (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t)))
                       : 0.5f * (std::sqrt(std::max(0.f, 1.f - (2.f * t - 2.f) * (2.f * t - 2.f))) + 1.f);
        case Ease::InElastic:
            return ElasticIn(t);
        case Ease::OutElastic:
            return ElasticOut(t);
        case Ease::InOutElastic:
            return ElasticInOut(t);
        case Ease::InBack:
            return BackIn(t, param);
        case Ease::OutBack:
            return BackOut(t, param);
        case Ease::InOutBack:
            return BackInOut(t, param);
        case Ease::InBounce:
            return 1.f - BounceOut(1.f - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.f - BounceOut(1.f - 2.f * t))
                            : 0.5f * (1.f + BounceOut(2.f * t - 1.f));
        case Ease::Flash:
            return FlashWave(t, FlashStrokes(param));
        case Ease::InFlash:
            return FlashWave(t, FlashStrokes(param)) * t;
        case Ease::OutFlash:
            // With 3 strokes the dip at t = 2/3, where the wave is 0, is raised to 2/3.
            return 1.f - (1.f - FlashWave(t, FlashStrokes(param))) * (1.f - t);
        case Ease::InOutFlash: {
            const float w = FlashWave(t, FlashStrokes(param));
            // Both branches equal w at t = 0.5, so the halves join without a jump.
            return t < 0.5f ? w * 2.f * t : 1.f - (1.f - w) * (2.f - 2.f * t);
        }
        case Ease::Linear:
        case Ease::Custom:
        default:
            return t;
    }
}

std::string ToString(Ease ease) {
    const int i = static_cast<int>(ease) - 1;
    // A value outside the list becomes its number as text, which ParseEase does not read back.
    if (i < 0 || i >= static_cast<int>(kEaseNames.size())) return std::to_string(static_cast<int>(ease));
    return std::string(kEaseNames[static_cast<size_t>(i)]);
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < kEaseNames.size(); ++i)
        if (kEaseNames[i] == name) return static_cast<Ease>(static_cast<int>(i) + 1);
    return std::nullopt;
}

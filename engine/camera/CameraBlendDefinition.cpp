/*
 * Turns elapsed time into progress clamped to [0, 1], then shapes it with the style's curve.
 */
#include "engine/camera/CameraBlendDefinition.h"

#include <cmath>

#include "engine/core/Math.h"

float CameraBlendDefinition::Weight(float elapsed) const {
    // Leaving early also keeps a zero or negative time out of the division below.
    if (IsCut()) return 1.f;
    const float t = Mathf::Clamp01(elapsed / time);
    switch (style) {
        case CameraBlendStyle::EaseInOut:
            return t * t * (3.f - 2.f * t);
        case CameraBlendStyle::EaseIn:
            return t * t;
        case CameraBlendStyle::EaseOut:
            // EaseIn mirrored: t = 0.25 gives 1 - 0.5625 = 0.4375, against 0.0625 there.
            return 1.f - (1.f - t) * (1.f - t);
        case CameraBlendStyle::HardIn:
            return t * t * t;
        case CameraBlendStyle::HardOut:
            return 1.f - std::pow(1.f - t, 3.f);
        case CameraBlendStyle::Linear:
            return t;
        case CameraBlendStyle::Cut:
            return 1.f;
    }
    return t;
}

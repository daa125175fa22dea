/*
 * Turns an impulse's velocity into a camera offset for a given age and distance: Envelope sets the
 * strength over time, distance fades it, and the type picks a plain push or a noisy one.
 */
#include "engine/camera/CameraImpulseDefinition.h"

#include <cmath>

#include "engine/camera/CameraNoise.h"

namespace {
float SmoothStep(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.f - 2.f * t);
}
}  // namespace

float CameraImpulseDefinition::Envelope(float t) const {
    if (t < 0.f) return 0.f;
    // With attackTime 0 this test fails for t >= 0, so there is no division by zero.
    if (t < attackTime) return SmoothStep(t / attackTime);
    t -= attackTime;
    if (t <= sustainTime) return 1.f;
    // With attack 0.1, sustain 0.2 and decay 0.4, t = 0.5 leaves 0.2 here, half the decay, giving
    // 0.5.
    t -= sustainTime;
    if (decayTime <= 0.f || t >= decayTime) return 0.f;
    return 1.f - SmoothStep(t / decayTime);
}

Vec3 CameraImpulseDefinition::Displacement(const Vec3& velocity, float t, float distance,
                                           uint32_t seed) const {
    float strength = Envelope(t) * amplitudeGain * kMetresPerUnit;
    // SmoothStep clamps, so strength reaches 0 at dissipationDistance and stays there.
    if (dissipationDistance > 0.f) strength *= 1.f - SmoothStep(distance / dissipationDistance);
    if (strength == 0.f) return Vec3(0.f);
    if (impulseType == CameraImpulseType::Uniform) return velocity * strength;
    // Legacy: mostly along the impulse, with some sideways wobble so it does not read as a slide.
    const float wobbles = 10.f * frequencyGain;
    const Vec3 n = CameraNoise::Sample3(t * wobbles, seed);
    const float len = glm::length(velocity);
    // Scaling the wobble by the impulse's speed keeps it in proportion, and a zero velocity gives
    // none.
    return velocity * (n.x * strength) + Vec3(n.y, n.z, n.x) * (0.3f * len * strength);
}

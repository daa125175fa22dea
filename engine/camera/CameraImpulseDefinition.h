#pragma once
// The shape of one camera shake impulse: how strong, how fast it wobbles, and how long it
// lasts (attack, sustain, decay). Impulse sources carry one; listeners on rigs feel it.
#include <cstdint>

#include "engine/core/Math.h"

enum class CameraImpulseType : int32_t {
    Legacy = 0,   // a noisy wobble along the impulse's direction
    Uniform = 1,  // one smooth push along the direction, out and back
};

struct CameraImpulseDefinition {
    static constexpr float kMetresPerUnit = 0.1f;  // a force of 1 at gain 1 moves the camera up to this

    CameraImpulseType impulseType = CameraImpulseType::Legacy;
    uint32_t channel = 1;  // bit mask; a listener hears the channels in its own mask
    float amplitudeGain = 1.f;
    float frequencyGain = 1.f;          // wobbles per 0.1 s at 1 (Legacy)
    float attackTime = 0.f;             // seconds to full strength
    float sustainTime = 0.2f;           // seconds at full strength
    float decayTime = 0.7f;             // seconds back to still
    float dissipationDistance = 100.f;  // metres from the source where it fades out; 0 = everywhere

    float Duration() const { return attackTime + sustainTime + decayTime; }
    // [0, 1] strength `t` seconds after the impulse began.
    float Envelope(float t) const;
    // Displacement of a listener at `distance` metres, `t` seconds in, for an impulse of
    // `velocity` (direction and force). `seed` varies the wobble between impulses.
    Vec3 Displacement(const Vec3& velocity, float t, float distance, uint32_t seed) const;
};

#pragma once
// Smooth procedural wobble for camera shake: one-dimensional gradient noise with a second,
// faster octave. Pure functions of (time, seed), so a shake looks the same on every run and
// never draws from the game's random sequence.
#include <cstdint>

#include "engine/core/Math.h"

class CameraNoise {
public:
    // In [-1, 1], continuous in t; about one bump per unit of t.
    static float Sample(float t, uint32_t seed);
    // Three independent channels of the same signal.
    static Vec3 Sample3(float t, uint32_t seed);
};

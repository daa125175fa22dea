#include "engine/camera/CameraNoise.h"

#include <cmath>

namespace {
// A gradient in [-1, 1] for each integer lattice point (a 32-bit integer hash).
float Gradient(int32_t i, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B1u ^ seed * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.f;
}

float Octave(float t, uint32_t seed) {
    const float cell = std::floor(t);
    const int32_t i = static_cast<int32_t>(cell);
    const float f = t - cell;
    const float a = Gradient(i, seed) * f;
    const float b = Gradient(i + 1, seed) * (f - 1.f);
    const float fade = f * f * f * (f * (f * 6.f - 15.f) + 10.f);
    // A 1-D gradient noise peaks at 0.5; doubling brings it to about [-1, 1].
    return 2.f * (a + (b - a) * fade);
}
}  // namespace

float CameraNoise::Sample(float t, uint32_t seed) {
    const float v = Octave(t, seed) * 0.7f + Octave(t * 2.3f + 17.f, seed ^ 0x5bd1e995u) * 0.3f;
    return Mathf::Clamp(v, -1.f, 1.f);
}

Vec3 CameraNoise::Sample3(float t, uint32_t seed) {
    return Vec3(Sample(t, seed * 3u + 1u), Sample(t + 31.7f, seed * 3u + 2u),
                Sample(t + 67.3f, seed * 3u + 3u));
}

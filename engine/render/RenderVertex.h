#pragma once
// The two vertex layouts of the renderer, plain data built on the CPU and uploaded by the GL back
// end: lit world geometry, which samples the texture array, and flat geometry (UI, blob shadows,
// particles, lines) that samples the glyph atlas.
#include <cstdint>

#include "engine/core/Math.h"

struct LitVertex {
    float position[3];  // world, metres
    float normal[3];
    uint8_t colour[4];  // linear 0-255, alpha included
    float uv[3];        // texture coordinates (repeating past 1) and the texture array's layer; 0 = white
};

struct FlatVertex {
    float position[3];  // world metres, or pixels for the UI
    float uv[2];        // atlas coordinates; the disc mode reads them as [-1, 1] across the quad
    uint8_t colour[4];
};

inline void PackColour(uint8_t out[4], const Color& c) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(Mathf::Clamp01(c[i]) * 255.f + 0.5f);
}

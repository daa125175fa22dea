#pragma once
// Pixels of one texture as the renderer takes them: RGBA, 8 bits a channel, top row first, plus
// how far one repeat of it reaches on a surface. Plain data: headless code makes and checks them.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

struct TextureImage {
    int width = 0, height = 0;  // texels
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
    float tileMetres = 1.f;     // one repeat covers this much of a surface; 0 = once per face

    bool empty() const { return width <= 0 || height <= 0; }
    Color Texel(int x, int y) const;  // [0, 1] channels; x and y wrap around, as the texture repeats
    void SetTexel(int x, int y, const Color& c);
    // A copy at another size, box-filtered where it shrinks and bilinear where it grows, both
    // wrapping around the edges so that a seamless texture stays seamless.
    TextureImage Resized(int newWidth, int newHeight) const;

    static TextureImage Filled(int width, int height, const Color& c);
};

/*
 * Reads, writes, fills and resizes RGBA texels held as bytes. Texel and SetTexel find the same
 * byte offset through Wrap and convert between bytes and [0, 1] channels. Resized makes its target
 * with Filled, then computes its texels from Texel reads, so neighbours past an edge come from the
 * opposite side.
 */
#include "engine/render/TextureImage.h"

#include <algorithm>
#include <cmath>

namespace {
// The second modulo handles negative i, since % keeps the sign: -1 with n = 4 gives -1, then 3. n
// must be positive.
int Wrap(int i, int n) { return ((i % n) + n) % n; }
}  // namespace

Color TextureImage::Texel(int x, int y) const {
    const size_t i = (static_cast<size_t>(Wrap(y, height)) * static_cast<size_t>(width) +
                      static_cast<size_t>(Wrap(x, width))) *
                     4;
    return Color(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.f;
}

void TextureImage::SetTexel(int x, int y, const Color& c) {
    const size_t i = (static_cast<size_t>(Wrap(y, height)) * static_cast<size_t>(width) +
                      static_cast<size_t>(Wrap(x, width))) *
                     4;
    // Clamping keeps the cast within a byte and adding 0.5 rounds to nearest: a channel of 0.5
    // becomes 128.
    for (int k = 0; k < 4; ++k)
        rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(Mathf::Clamp01(c[k]) * 255.f + 0.5f);
}

TextureImage TextureImage::Filled(int width, int height, const Color& c) {
    TextureImage image;
    image.width = std::max(0, width);
    image.height = std::max(0, height);
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.SetTexel(x, y, c);
    return image;
}

TextureImage TextureImage::Resized(int newWidth, int newHeight) const {
    if (empty() || newWidth <= 0 || newHeight <= 0) return TextureImage{};
    if (newWidth == width && newHeight == height) return *this;
    TextureImage out = Filled(newWidth, newHeight, Color(0.f));
    // Filled leaves the default tile size, so the source's is carried over.
    out.tileMetres = tileMetres;
    const float sx = static_cast<float>(width) / static_cast<float>(newWidth);
    const float sy = static_cast<float>(height) / static_cast<float>(newHeight);
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            Color sum(0.f);
            if (sx > 1.f || sy > 1.f) {
                // Every source texel under the target texel's footprint, weighted alike.
                const int x0 = static_cast<int>(std::floor(static_cast<float>(x) * sx));
                const int y0 = static_cast<int>(std::floor(static_cast<float>(y) * sy));
                // Rounding up covers a fractional footprint: 5 texels to 2 gives sx = 2.5 and nx =
                // 3, so x = 0 reads 0 to 2 and x = 1 reads 2 to 4. An axis that grows gets a count
                // of 1.
                const int nx = std::max(1, static_cast<int>(std::ceil(sx))),
                          ny = std::max(1, static_cast<int>(std::ceil(sy)));
                for (int j = 0; j < ny; ++j)
                    for (int i = 0; i < nx; ++i) sum += Texel(x0 + i, y0 + j);
                sum /= static_cast<float>(nx * ny);
            } else {
                // Lines up texel centres: growing 2 to 4, x = 0 gives fx = -0.25, so ix = -1 wraps
                // to texel 1 with weight 0.25 and texel 0 gets 0.75.
                const float fx = (static_cast<float>(x) + 0.5f) * sx - 0.5f,
                            fy = (static_cast<float>(y) + 0.5f) * sy - 0.5f;
                const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
                const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
                sum = glm::mix(glm::mix(Texel(ix, iy), Texel(ix + 1, iy), tx),
                               glm::mix(Texel(ix, iy + 1), Texel(ix + 1, iy + 1), tx), ty);
            }
            out.SetTexel(x, y, sum);
        }
    }
    return out;
}

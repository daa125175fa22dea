// Draws the game's icon: a cardboard box in disguise, two eyes peeking out under its lid, on a
// rounded tile of the main screen's blue. Writes a square PNG of the size asked for:
//   hideseek_icon OUT.png [SIZE]   (SIZE 16 .. 1024, 256 by default)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {
struct Rgba {
    float r, g, b, a;
};

// Signed distance to a rounded box centred at (cx, cy) with half sizes (hx, hy), corner radius rr.
float RoundedBox(float x, float y, float cx, float cy, float hx, float hy, float rr) {
    const float qx = std::abs(x - cx) - hx + rr, qy = std::abs(y - cy) - hy + rr;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - rr;
}
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Coverage of a shape from its distance, one pixel of soft edge (in units of the icon's width).
float Cover(float d, float pixel) { return std::clamp(0.5f - d / pixel, 0.f, 1.f); }

void Over(Rgba& dst, Rgba src, float cover) {
    const float a = src.a * cover;
    dst.r = src.r * a + dst.r * (1.f - a);
    dst.g = src.g * a + dst.g * (1.f - a);
    dst.b = src.b * a + dst.b * (1.f - a);
    dst.a = a + dst.a * (1.f - a);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [SIZE]\n", argv[0]);
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "%s: SIZE must be from 16 to 1024\n", argv[0]);
        return 2;
    }
    const float px = 1.f / static_cast<float>(size);
    std::vector<unsigned char> image(static_cast<size_t>(size) * size * 4);
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            // Unit square, y down as the image is written.
            const float x = (static_cast<float>(i) + 0.5f) * px, y = (static_cast<float>(j) + 0.5f) * px;
            Rgba c{0.f, 0.f, 0.f, 0.f};
            const float shade = 0.85f + 0.25f * (1.f - y);
            Over(c, {0.16f * shade, 0.36f * shade, 0.62f * shade, 1.f},
                 Cover(RoundedBox(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.12f), px));
            Over(c, {0.f, 0.f, 0.f, 0.25f},
                 Cover(RoundedBox(x, y, 0.5f, 0.86f, 0.3f, 0.035f, 0.035f), px));  // shadow
            Over(c, {0.78f, 0.55f, 0.31f, 1.f},
                 Cover(RoundedBox(x, y, 0.5f, 0.63f, 0.28f, 0.22f, 0.03f), px));  // box
            Over(c, {0.66f, 0.45f, 0.24f, 1.f},
                 Cover(RoundedBox(x, y, 0.5f, 0.63f, 0.035f, 0.22f, 0.01f), px));  // tape
            // The gap under the lid, dark, with the eyes in it.
            Over(c, {0.12f, 0.08f, 0.06f, 1.f},
                 Cover(RoundedBox(x, y, 0.5f, 0.405f, 0.27f, 0.05f, 0.02f), px));
            for (float ex : {0.39f, 0.61f}) {
                Over(c, {1.f, 1.f, 1.f, 1.f}, Cover(Circle(x, y, ex, 0.405f, 0.042f), px));
                Over(c, {0.08f, 0.08f, 0.12f, 1.f}, Cover(Circle(x, y, ex + 0.012f, 0.41f, 0.02f), px));
            }
            // The lid, lifted a little and tilted.
            const float tilt = (x - 0.5f) * 0.12f;
            Over(c, {0.86f, 0.63f, 0.37f, 1.f},
                 Cover(RoundedBox(x, y + tilt, 0.5f, 0.32f, 0.31f, 0.045f, 0.02f), px));
            unsigned char* p = &image[(static_cast<size_t>(j) * size + i) * 4];
            const float a = std::max(c.a, 1e-6f);
            p[0] = static_cast<unsigned char>(std::lround(std::clamp(c.r / a, 0.f, 1.f) * 255.f));
            p[1] = static_cast<unsigned char>(std::lround(std::clamp(c.g / a, 0.f, 1.f) * 255.f));
            p[2] = static_cast<unsigned char>(std::lround(std::clamp(c.b / a, 0.f, 1.f) * 255.f));
            p[3] = static_cast<unsigned char>(std::lround(std::clamp(c.a, 0.f, 1.f) * 255.f));
        }
    }
    if (!stbi_write_png(argv[1], size, size, 4, image.data(), size * 4)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}

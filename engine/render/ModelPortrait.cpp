#include "engine/render/ModelPortrait.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/Model.h"
#include "engine/render/PrimitiveMesh.h"

namespace {
constexpr int kSupersample = 2;
constexpr float kOpaque = 0.99f;

// One triangle in the picture's space: x right and y down in texels of the large picture, z
// towards the viewer; a normal per corner in view space.
struct Corner {
    Vec3 at;
    Vec3 normal;
};
struct Triangle {
    Corner c[3];
    Color colour;
};

// View space: the viewer looks along -z at the model's front (+z); screen right is -x, since the
// world is left-handed.
Quat ViewRotation(const PortraitStyle& style) {
    return glm::angleAxis(glm::radians(style.pitchDegrees), Vec3(1.f, 0.f, 0.f)) *
           glm::angleAxis(glm::radians(style.yawDegrees), Vec3(0.f, 1.f, 0.f));
}

std::vector<Triangle> ViewTriangles(const Model& model, const Quat& view) {
    std::vector<Triangle> out;
    const Mat4 scale = glm::scale(Mat4(1.f), model.scale());
    const Mat4 rotate = glm::mat4_cast(view);
    for (size_t i = 0; i < model.parts().size(); ++i) {
        const Mat4 part = rotate * scale * model.PartRestMatrix(static_cast<int>(i));
        for (const ModelPrimitive& p : model.parts()[i].primitives) {
            const Color colour = model.ColourOf(p);
            if (colour.w <= 0.02f) continue;
            const MeshData mesh = PrimitiveMesh::Build(p.shape, p.size, p.angle);
            const Mat4 local = part * p.LocalMatrix();
            const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(local)));
            for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                Triangle tri;
                tri.colour = colour;
                for (int k = 0; k < 3; ++k) {
                    const uint32_t v = mesh.indices[t + static_cast<size_t>(k)];
                    const Vec3 at(local * Vec4(mesh.positions[v], 1.f));
                    tri.c[k] = {Vec3(-at.x, at.y, at.z), glm::normalize(normals * mesh.normals[v])};
                    tri.c[k].normal.x = -tri.c[k].normal.x;
                }
                out.push_back(tri);
            }
        }
    }
    return out;
}

// Lit from the upper left, in front: a soft key light over a generous ambient, so every side of a
// piece of furniture stays readable and its edges still show.
const Vec3 kLight = glm::normalize(Vec3(-0.45f, 0.8f, 0.55f));

Color Shade(const Color& colour, Vec3 normal) {
    if (normal.z < 0.f) normal = -normal;  // a one-sided plane seen from behind
    const Vec3& light = kLight;
    const float diffuse = std::max(0.f, glm::dot(normal, light));
    const float lit = 0.52f + 0.58f * diffuse;
    return Color(glm::min(Vec3(colour) * lit, Vec3(1.f)), colour.w);
}

class Canvas {
public:
    explicit Canvas(int side)
        : _side(side), _colour(static_cast<size_t>(side) * side, Color(0.f)),
          _depth(static_cast<size_t>(side) * side, -std::numeric_limits<float>::infinity()) {}

    // Opaque triangles keep the nearest; see-through ones blend over what is behind them.
    void Draw(const Triangle& tri, bool blend) {
        const Vec3 &a = tri.c[0].at, &b = tri.c[1].at, &c = tri.c[2].at;
        const float area = Edge(a, b, c);
        if (std::abs(area) < 1e-8f) return;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(_side - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(_side - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec3 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0.f);
                const float w0 = Edge(b, c, p) / area, w1 = Edge(c, a, p) / area, w2 = 1.f - w0 - w1;
                if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
                const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(_side) + static_cast<size_t>(x);
                if (z <= _depth[i]) continue;
                const Vec3 n = w0 * tri.c[0].normal + w1 * tri.c[1].normal + w2 * tri.c[2].normal;
                const Color lit = Shade(tri.colour, glm::length(n) > 1e-6f ? glm::normalize(n) : Vec3(0, 0, 1));
                if (blend) {
                    Color& dst = _colour[i];
                    const float alpha = lit.w;
                    dst = Color(Vec3(dst) * (1.f - alpha) + Vec3(lit) * alpha, std::max(dst.w, alpha));
                } else {
                    _colour[i] = Color(Vec3(lit), 1.f);
                    _depth[i] = z;
                }
            }
    }

    // Box-filtered down by `factor`, colours weighted by their cover.
    TextureImage Shrunk(int factor) const {
        const int side = _side / factor;
        TextureImage image = TextureImage::Filled(side, side, Color(0.f));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                Vec3 sum(0.f);
                float cover = 0.f;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) {
                        const Color& c = _colour[static_cast<size_t>(y * factor + dy) * _side + (x * factor + dx)];
                        sum += Vec3(c) * c.w;
                        cover += c.w;
                    }
                const float n = static_cast<float>(factor * factor);
                image.SetTexel(x, y, cover > 0.f ? Color(sum / cover, cover / n) : Color(0.f));
            }
        return image;
    }

private:
    static float Edge(const Vec3& a, const Vec3& b, const Vec3& p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }
    int _side;
    std::vector<Color> _colour;
    std::vector<float> _depth;
};

// A band of `outline` round the silhouette, `width` texels wide with a soft outer edge, laid
// under the picture.
void Outline(TextureImage& image, const Color& outline, float width) {
    if (width <= 0.f) return;
    const int w = image.width, h = image.height;
    std::vector<float> cover(static_cast<size_t>(w) * h);
    // Counts of mostly-model texels above and left of each corner, so a texel with none within
    // reach is passed over at once.
    std::vector<int> counts(static_cast<size_t>(w + 1) * (h + 1), 0);
    auto count = [&](int x, int y) -> int& { return counts[static_cast<size_t>(y) * (w + 1) + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = image.Texel(x, y).w;
            cover[static_cast<size_t>(y) * w + x] = a;
            count(x + 1, y + 1) = (a >= 0.5f ? 1 : 0) + count(x, y + 1) + count(x + 1, y) - count(x, y);
        }
    const int reach = static_cast<int>(std::ceil(width)) + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color own = image.Texel(x, y);
            if (own.w >= 1.f) continue;
            const int x0 = std::max(x - reach, 0), x1 = std::min(x + reach + 1, w);
            const int y0 = std::max(y - reach, 0), y1 = std::min(y + reach + 1, h);
            if (count(x1, y1) - count(x0, y1) - count(x1, y0) + count(x0, y0) == 0) continue;
            // The nearest texel that is mostly model, as a distance.
            float nearest = std::numeric_limits<float>::infinity();
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    if (cover[static_cast<size_t>(sy) * w + sx] < 0.5f) continue;
                    nearest = std::min(nearest, std::sqrt(static_cast<float>(dx * dx + dy * dy)));
                }
            const float band = std::clamp(width + 0.5f - nearest, 0.f, 1.f) * outline.w;
            if (band <= 0.f) continue;
            // The picture over the band.
            const float alpha = own.w + band * (1.f - own.w);
            const Vec3 rgb = (Vec3(own) * own.w + Vec3(outline) * band * (1.f - own.w)) / alpha;
            image.SetTexel(x, y, Color(rgb, alpha));
        }
}
}  // namespace

TextureImage PaintPortrait(const Model& model, const PortraitStyle& style, int pixels) {
    pixels = std::max(pixels, 8);
    const int side = pixels * kSupersample;
    std::vector<Triangle> triangles = ViewTriangles(model, ViewRotation(style));
    if (triangles.empty()) return TextureImage::Filled(pixels, pixels, Color(0.f));

    // Fit the model's view to the picture: centred, its longer side `size` of the picture, the
    // outline inside it.
    Vec2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (const Triangle& t : triangles)
        for (const Corner& c : t.c) {
            lo = glm::min(lo, Vec2(c.at));
            hi = glm::max(hi, Vec2(c.at));
        }
    const Vec2 extent = glm::max(hi - lo, Vec2(1e-4f));
    const float room = std::clamp(style.size, 0.05f, 1.f) - 2.f * std::max(style.outlineWidth, 0.f);
    const float scale = static_cast<float>(side) * std::max(room, 0.05f) / std::max(extent.x, extent.y);
    const Vec2 centre = (lo + hi) * 0.5f;
    const float half = static_cast<float>(side) * 0.5f;
    for (Triangle& t : triangles)
        for (Corner& c : t.c)
            c.at = Vec3(half + (c.at.x - centre.x) * scale, half - (c.at.y - centre.y) * scale, c.at.z * scale);

    Canvas canvas(side);
    for (const Triangle& t : triangles)
        if (t.colour.w >= kOpaque) canvas.Draw(t, false);
    for (const Triangle& t : triangles)
        if (t.colour.w < kOpaque) canvas.Draw(t, true);
    TextureImage image = canvas.Shrunk(kSupersample);
    Outline(image, style.outline, style.outlineWidth * static_cast<float>(pixels));
    image.tileMetres = 0.f;
    return image;
}

#include "engine/render/ModelPortrait.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
                    const Vec3 n = glm::normalize(normals * mesh.normals[v]);
                    tri.c[k] = {Vec3(-at.x, at.y, at.z), Vec3(-n.x, n.y, n.z)};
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
    const float diffuse = std::max(0.f, glm::dot(normal, kLight));
    const float lit = 0.52f + 0.58f * diffuse;
    return Color(glm::min(Vec3(colour) * lit, Vec3(1.f)), colour.w);
}

class Canvas {
public:
    explicit Canvas(int side)
        : _side(side),
          _colour(static_cast<size_t>(side) * side, Color(0.f)),
          _depth(static_cast<size_t>(side) * side, -std::numeric_limits<float>::infinity()),
          _nearest(static_cast<size_t>(side) * side) {}

    // Opaque triangles keep the nearest (shaded once, by Resolve); see-through ones blend over
    // what is in front of the opaque ones when they are drawn.
    void Draw(const std::vector<Triangle>& triangles, size_t index, bool blend) {
        const Triangle& tri = triangles[index];
        const Vec3 &a = tri.c[0].at, &b = tri.c[1].at, &c = tri.c[2].at;
        const float area = Edge(a, b, c);
        if (std::abs(area) < 1e-8f) return;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(_side - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(_side - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        if (x0 > x1 || y0 > y1) return;
        // The weights at the first texel centre, and how they step along a row and down a column.
        const float inv = 1.f / area;
        const Vec3 first(static_cast<float>(x0) + 0.5f, static_cast<float>(y0) + 0.5f, 0.f);
        const float e0 = Edge(b, c, first) * inv, e1 = Edge(c, a, first) * inv;
        const float d0x = (b.y - c.y) * inv, d0y = (c.x - b.x) * inv;
        const float d1x = (c.y - a.y) * inv, d1y = (a.x - c.x) * inv;
        for (int y = y0; y <= y1; ++y) {
            const float rows = static_cast<float>(y - y0);
            float w0 = e0 + d0y * rows, w1 = e1 + d1y * rows;
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(_side) + static_cast<size_t>(x0);
            for (int x = x0; x <= x1; ++x, ++i, w0 += d0x, w1 += d1x) {
                const float w2 = 1.f - w0 - w1;
                if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
                const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                if (z <= _depth[i]) continue;
                if (!blend) {
                    _depth[i] = z;
                    _nearest[i] = {static_cast<int32_t>(index), w0, w1};
                    continue;
                }
                const Color lit = ShadeAt(tri, w0, w1);
                Color& dst = _colour[i];
                const float alpha = lit.w;
                dst = Color(Vec3(dst) * (1.f - alpha) + Vec3(lit) * alpha, std::max(dst.w, alpha));
            }
        }
    }

    // Shades each texel's nearest opaque triangle; call after the opaque ones, before the others.
    void Resolve(const std::vector<Triangle>& triangles) {
        for (size_t i = 0; i < _nearest.size(); ++i)
            if (_nearest[i].triangle >= 0) {
                const Hit& hit = _nearest[i];
                _colour[i] =
                    Color(Vec3(ShadeAt(triangles[static_cast<size_t>(hit.triangle)], hit.w0, hit.w1)), 1.f);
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
                        const Color& c =
                            _colour[static_cast<size_t>(y * factor + dy) * _side + (x * factor + dx)];
                        sum += Vec3(c) * c.w;
                        cover += c.w;
                    }
                const float n = static_cast<float>(factor * factor);
                image.SetTexel(x, y, cover > 0.f ? Color(sum / cover, cover / n) : Color(0.f));
            }
        return image;
    }

private:
    struct Hit {
        int32_t triangle = -1;
        float w0 = 0.f, w1 = 0.f;
    };
    static Color ShadeAt(const Triangle& tri, float w0, float w1) {
        const Vec3 n = w0 * tri.c[0].normal + w1 * tri.c[1].normal + (1.f - w0 - w1) * tri.c[2].normal;
        return Shade(tri.colour, glm::length(n) > 1e-6f ? glm::normalize(n) : Vec3(0.f, 0.f, 1.f));
    }
    static float Edge(const Vec3& a, const Vec3& b, const Vec3& p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }
    int _side;
    std::vector<Color> _colour;
    std::vector<float> _depth;
    std::vector<Hit> _nearest;
};

// Squared distances along one line to the nearest source (0 at a source, "far" elsewhere): the
// lower envelope of parabolas, exact and linear in the line's length.
void DistanceLine(const float* in, float* out, int n, int stride, std::vector<int>& v,
                  std::vector<float>& z) {
    constexpr float kFar = 1e20f;
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    for (int q = 1; q < n; ++q) {
        const float fq = in[q * stride] + static_cast<float>(q * q);
        float sx = 0.f;
        while (true) {
            const int p = v[static_cast<size_t>(k)];
            sx = (fq - (in[p * stride] + static_cast<float>(p * p))) / static_cast<float>(2 * (q - p));
            if (sx > z[static_cast<size_t>(k)] || k == 0) break;
            --k;
        }
        if (sx <= z[static_cast<size_t>(k)]) {  // k == 0 and the first parabola is hidden
            v[0] = q;
            z[0] = -kFar;
            z[1] = kFar;
            continue;
        }
        ++k;
        v[static_cast<size_t>(k)] = q;
        z[static_cast<size_t>(k)] = sx;
        z[static_cast<size_t>(k) + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<size_t>(k) + 1] < static_cast<float>(q)) ++k;
        const int p = v[static_cast<size_t>(k)];
        out[q * stride] = static_cast<float>((q - p) * (q - p)) + in[p * stride];
    }
}

// A band of `outline` round the silhouette, `width` texels wide with a soft outer edge, laid
// under the picture.
void Outline(TextureImage& image, const Color& outline, float width) {
    if (width <= 0.f) return;
    const int w = image.width, h = image.height;
    // Squared distance of every texel to the nearest texel that is mostly model: rows, then columns.
    std::vector<float> source(static_cast<size_t>(w) * h), rows(source.size()), distance(source.size());
    for (size_t i = 0; i < source.size(); ++i) source[i] = image.rgba[i * 4 + 3] >= 128 ? 0.f : 1e20f;
    std::vector<int> v(static_cast<size_t>(std::max(w, h)));
    std::vector<float> z(v.size() + 1);
    for (int y = 0; y < h; ++y)
        DistanceLine(&source[static_cast<size_t>(y) * w], &rows[static_cast<size_t>(y) * w], w, 1, v, z);
    for (int x = 0; x < w; ++x)
        DistanceLine(&rows[static_cast<size_t>(x)], &distance[static_cast<size_t>(x)], h, w, v, z);
    const float reach = (width + 0.5f) * (width + 0.5f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d2 = distance[static_cast<size_t>(y) * w + x];
            if (d2 >= reach) continue;
            const Color own = image.Texel(x, y);
            if (own.w >= 1.f) continue;
            const float band = std::clamp(width + 0.5f - std::sqrt(d2), 0.f, 1.f) * outline.w;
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
            c.at =
                Vec3(half + (c.at.x - centre.x) * scale, half - (c.at.y - centre.y) * scale, c.at.z * scale);

    Canvas canvas(side);
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i].colour.w >= kOpaque) canvas.Draw(triangles, i, false);
    canvas.Resolve(triangles);
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i].colour.w < kOpaque) canvas.Draw(triangles, i, true);
    TextureImage image = canvas.Shrunk(kSupersample);
    Outline(image, style.outline, style.outlineWidth * static_cast<float>(pixels));
    image.tileMetres = 0.f;
    return image;
}

#include "engine/render/PrimitiveMesh.h"

#include <algorithm>

// Every builder adds vertices with their normals and texture coordinates, then triangles through
// AddTriangle, which fixes the winding from the normals: the shapes are written for clarity, not
// for index order. Round shapes run their angle from +x towards +z, which is to the right as seen
// from outside, so u grows the way a reader expects.

namespace {
constexpr float kTwoPi = 2.f * Mathf::PI;

uint32_t AddVertex(MeshData& mesh, const Vec3& position, const Vec3& normal, const Vec2& uv,
                   const Vec2& uvSize) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(glm::normalize(normal));
    mesh.uvs.push_back(uv);
    mesh.uvSizes.push_back(uvSize);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// Skips triangles with no area (the collapsed quads at a sphere's poles).
void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const Vec3& pa = mesh.positions[a];
    const Vec3 face = glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa);
    if (glm::dot(face, face) < 1e-14f) return;
    const Vec3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(face, outward) < 0.f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void AddQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// Perimeter of the ellipse of radii a and b (Ramanujan's first approximation, within 0.4 %).
float EllipsePerimeter(float a, float b) {
    return Mathf::PI * (3.f * (a + b) - std::sqrt((3.f * a + b) * (a + 3.f * b)));
}

// A flat disc of the ring (rx, rz) at height y facing `up` (+1 or -1), mapped flat from above.
void AddCap(MeshData& mesh, float rx, float rz, float y, float up, int segments) {
    const Vec3 normal(0.f, up, 0.f);
    const Vec2 size(2.f * rx, 2.f * rz);
    const uint32_t centre = AddVertex(mesh, Vec3(0.f, y, 0.f), normal, Vec2(0.5f), size);
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (int i = 0; i < segments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        AddVertex(mesh, Vec3(rx * c, y, rz * s), normal, Vec2(0.5f + 0.5f * c, 0.5f + 0.5f * s), size);
    }
    for (int i = 0; i < segments; ++i)
        AddTriangle(mesh, centre, first + static_cast<uint32_t>(i),
                    first + static_cast<uint32_t>((i + 1) % segments));
}

// Rows of (segments + 1) vertices each, joined into quads row by row. The last vertex of a row
// repeats the first with u = 1, so the texture's seam falls between two copies of one point.
void JoinRows(MeshData& mesh, uint32_t firstRow, int rows, int segments) {
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rows; ++r) {
        const uint32_t top = firstRow + static_cast<uint32_t>(r) * stride;
        const uint32_t bottom = top + stride;
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
            AddQuad(mesh, top + i, top + i + 1, bottom + i + 1, bottom + i);
    }
}

// Ellipsoid-like rows from the top pole down: the normal of the surface (x/rx)^2 + ... = 1.
void AddEllipsoidRow(MeshData& mesh, float phi, float rx, float ry, float rz, float yOffset, int segments,
                     float v, const Vec2& uvSize) {
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float theta = kTwoPi * u;
        const Vec3 unit(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
        const Vec3 p(unit.x * rx, unit.y * ry, unit.z * rz);
        AddVertex(mesh, p + Vec3(0.f, yOffset, 0.f), Vec3(unit.x / rx, unit.y / ry, unit.z / rz), Vec2(u, v),
                  uvSize);
    }
}

int RingsFor(int segments) { return std::max(4, segments / 2); }
}  // namespace

MeshData PrimitiveMesh::Build(PrimitiveShape shape, const Vec3& size, float angleDegrees, int segments) {
    segments = std::max(3, segments);
    switch (shape) {
        case PrimitiveShape::Box:
            return Box(size);
        case PrimitiveShape::Cylinder:
            return Cylinder(size, segments);
        case PrimitiveShape::Sphere:
            return Sphere(size, segments);
        case PrimitiveShape::Capsule:
            return Capsule(size, segments);
        case PrimitiveShape::Cone:
            return Cone(size, segments);
        case PrimitiveShape::Plane:
            return Plane(size);
        case PrimitiveShape::Fan:
            return Fan(size.x, angleDegrees, segments);
    }
    return {};
}

MeshData PrimitiveMesh::Box(const Vec3& size) {
    MeshData mesh;
    const Vec3 h = size * 0.5f;
    const Vec3 faces[6] = {Vector3::right, Vector3::left, Vector3::forward,
                           Vector3::back,  Vector3::up,   Vector3::down};
    for (const Vec3& n : faces) {
        // Sides: v up, u to the right of someone facing the face. Top and bottom: u along +x,
        // v along +z seen from above (mirrored from below, where nobody looks).
        const bool side = n.y == 0.f;
        const Vec3 u = side ? glm::cross(n, Vector3::up) : Vector3::right;
        const Vec3 v = side ? Vector3::up : Vector3::forward;
        const Vec3 c = n * h;
        const Vec3 du = u * h, dv = v * h;
        const Vec2 extent(glm::dot(glm::abs(u), size), glm::dot(glm::abs(v), size));
        const uint32_t a = AddVertex(mesh, c - du - dv, n, Vec2(0.f, 0.f), extent);
        const uint32_t b = AddVertex(mesh, c + du - dv, n, Vec2(1.f, 0.f), extent);
        const uint32_t d = AddVertex(mesh, c + du + dv, n, Vec2(1.f, 1.f), extent);
        const uint32_t e = AddVertex(mesh, c - du + dv, n, Vec2(0.f, 1.f), extent);
        AddQuad(mesh, a, b, d, e);
    }
    return mesh;
}

MeshData PrimitiveMesh::Cylinder(const Vec3& size, int segments) {
    MeshData mesh;
    const float rx = size.x * 0.5f, rz = size.z * 0.5f, hy = size.y * 0.5f;
    const Vec2 sideSize(EllipsePerimeter(rx, rz), size.y);
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (float y : {hy, -hy}) {
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(kTwoPi * u), s = std::sin(kTwoPi * u);
            AddVertex(mesh, Vec3(rx * c, y, rz * s), Vec3(c / rx, 0.f, s / rz), Vec2(u, y > 0.f ? 1.f : 0.f),
                      sideSize);
        }
    }
    JoinRows(mesh, first, 2, segments);
    AddCap(mesh, rx, rz, hy, 1.f, segments);
    AddCap(mesh, rx, rz, -hy, -1.f, segments);
    return mesh;
}

MeshData PrimitiveMesh::Sphere(const Vec3& size, int segments) {
    MeshData mesh;
    const int rings = RingsFor(segments);
    const float rx = size.x * 0.5f, ry = size.y * 0.5f, rz = size.z * 0.5f;
    const Vec2 uvSize(EllipsePerimeter(rx, rz), 0.5f * EllipsePerimeter(0.5f * (rx + rz), ry));
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        AddEllipsoidRow(mesh, Mathf::PI * t, rx, ry, rz, 0.f, segments, 1.f - t, uvSize);
    }
    JoinRows(mesh, 0, rings + 1, segments);
    return mesh;
}

MeshData PrimitiveMesh::Capsule(const Vec3& size, int segments) {
    MeshData mesh;
    const float rx = size.x * 0.5f, rz = size.z * 0.5f;
    const float cap = std::min(rx, rz);
    const float straight = std::max(0.f, size.y * 0.5f - cap);  // half the cylinder between the caps
    const int half = std::max(2, RingsFor(segments) / 2);
    // v follows the profile from the bottom pole to the top one, by length, so a pattern keeps
    // its proportions across the caps and the straight side.
    const float quarterArc = 0.25f * EllipsePerimeter(0.5f * (rx + rz), cap);
    const float profile = 2.f * quarterArc + 2.f * straight;
    const Vec2 uvSize(EllipsePerimeter(rx, rz), profile);
    // Top cap down to its equator, then the bottom cap from its equator: the rows between the two
    // equators make the straight side.
    for (int r = 0; r <= half; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(half);
        AddEllipsoidRow(mesh, 0.5f * Mathf::PI * t, rx, cap, rz, straight, segments,
                        1.f - t * quarterArc / profile, uvSize);
    }
    for (int r = 0; r <= half; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(half);
        AddEllipsoidRow(mesh, 0.5f * Mathf::PI * (1.f + t), rx, cap, rz, -straight, segments,
                        (1.f - t) * quarterArc / profile, uvSize);
    }
    JoinRows(mesh, 0, 2 * (half + 1), segments);
    return mesh;
}

MeshData PrimitiveMesh::Cone(const Vec3& size, int segments) {
    MeshData mesh;
    const float rx = size.x * 0.5f, rz = size.z * 0.5f, h = size.y;
    const Vec2 sideSize(EllipsePerimeter(rx, rz), std::sqrt(h * h + 0.25f * (rx + rz) * (rx + rz)));
    const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float a = kTwoPi * u;
        AddVertex(mesh, Vec3(rx * std::cos(a), -h * 0.5f, rz * std::sin(a)),
                  Vec3(std::cos(a) / rx, 1.f / h, std::sin(a) / rz), Vec2(u, 0.f), sideSize);
    }
    // One tip vertex per side so each side keeps its own normal (smooth shading down to the tip).
    const uint32_t tips = static_cast<uint32_t>(mesh.positions.size());
    for (int i = 0; i < segments; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        const float a = kTwoPi * u;
        AddVertex(mesh, Vec3(0.f, h * 0.5f, 0.f), Vec3(std::cos(a) / rx, 1.f / h, std::sin(a) / rz),
                  Vec2(u, 1.f), sideSize);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
        AddTriangle(mesh, base + i, base + i + 1, tips + i);
    AddCap(mesh, rx, rz, -h * 0.5f, -1.f, segments);
    return mesh;
}

MeshData PrimitiveMesh::Plane(const Vec3& size) {
    MeshData mesh;
    const float hx = size.x * 0.5f, hz = size.z * 0.5f;
    const Vec3 up = Vector3::up;
    const Vec2 extent(size.x, size.z);
    const uint32_t a = AddVertex(mesh, Vec3(-hx, 0.f, -hz), up, Vec2(0.f, 0.f), extent);
    const uint32_t b = AddVertex(mesh, Vec3(hx, 0.f, -hz), up, Vec2(1.f, 0.f), extent);
    const uint32_t c = AddVertex(mesh, Vec3(hx, 0.f, hz), up, Vec2(1.f, 1.f), extent);
    const uint32_t d = AddVertex(mesh, Vec3(-hx, 0.f, hz), up, Vec2(0.f, 1.f), extent);
    AddQuad(mesh, a, b, c, d);
    return mesh;
}

MeshData PrimitiveMesh::Fan(float radius, float angleDegrees, int segments) {
    MeshData mesh;
    const float opening = Mathf::Clamp(angleDegrees, 1.f, 360.f) * Mathf::Deg2Rad;
    // Mapped flat from above over the whole circle, so sectors of any opening share one scale.
    const Vec2 extent(2.f * radius);
    const uint32_t apex = AddVertex(mesh, Vector3::zero, Vector3::up, Vec2(0.5f), extent);
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (int i = 0; i <= segments; ++i) {
        // Yaw from -opening/2 to +opening/2 around +z (positive yaw turns +z towards +x).
        const float a = -opening * 0.5f + opening * static_cast<float>(i) / static_cast<float>(segments);
        const float s = std::sin(a), c = std::cos(a);
        AddVertex(mesh, Vec3(radius * s, 0.f, radius * c), Vector3::up,
                  Vec2(0.5f + 0.5f * s, 0.5f + 0.5f * c), extent);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
        AddTriangle(mesh, apex, first + i, first + i + 1);
    return mesh;
}

#include "engine/render/PrimitiveMesh.h"

#include <algorithm>

// Every builder adds vertices with their normals and then triangles through AddTriangle, which
// fixes the winding from the normals: the shapes are written for clarity, not for index order.

namespace {
constexpr float kTwoPi = 2.f * Mathf::PI;

uint32_t AddVertex(MeshData& mesh, const Vec3& position, const Vec3& normal) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(glm::normalize(normal));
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

// A flat disc of the ring (rx, rz) at height y facing `up` (+1 or -1).
void AddCap(MeshData& mesh, float rx, float rz, float y, float up, int segments) {
    const Vec3 normal(0.f, up, 0.f);
    const uint32_t centre = AddVertex(mesh, Vec3(0.f, y, 0.f), normal);
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (int i = 0; i < segments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        AddVertex(mesh, Vec3(rx * std::cos(a), y, rz * std::sin(a)), normal);
    }
    for (int i = 0; i < segments; ++i)
        AddTriangle(mesh, centre, first + static_cast<uint32_t>(i),
                    first + static_cast<uint32_t>((i + 1) % segments));
}

// Rows of (segments + 1) vertices each, joined into quads row by row.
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
void AddEllipsoidRow(MeshData& mesh, float phi, float rx, float ry, float rz, float yOffset, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float theta = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 unit(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
        const Vec3 p(unit.x * rx, unit.y * ry, unit.z * rz);
        AddVertex(mesh, p + Vec3(0.f, yOffset, 0.f), Vec3(unit.x / rx, unit.y / ry, unit.z / rz));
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
    // Each face: its normal axis and the two axes spanning it.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.f, -1.f}) {
            Vec3 n(0.f), u(0.f), v(0.f);
            n[axis] = sign;
            u[(axis + 1) % 3] = 1.f;
            v[(axis + 2) % 3] = 1.f;
            const Vec3 c = n * h;
            const Vec3 du = u * h, dv = v * h;
            const uint32_t a = AddVertex(mesh, c - du - dv, n);
            const uint32_t b = AddVertex(mesh, c + du - dv, n);
            const uint32_t d = AddVertex(mesh, c + du + dv, n);
            const uint32_t e = AddVertex(mesh, c - du + dv, n);
            AddQuad(mesh, a, b, d, e);
        }
    }
    return mesh;
}

MeshData PrimitiveMesh::Cylinder(const Vec3& size, int segments) {
    MeshData mesh;
    const float rx = size.x * 0.5f, rz = size.z * 0.5f, hy = size.y * 0.5f;
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (float y : {hy, -hy}) {
        for (int i = 0; i <= segments; ++i) {
            const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(a), s = std::sin(a);
            AddVertex(mesh, Vec3(rx * c, y, rz * s), Vec3(c / rx, 0.f, s / rz));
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
    for (int r = 0; r <= rings; ++r)
        AddEllipsoidRow(mesh, Mathf::PI * static_cast<float>(r) / static_cast<float>(rings), size.x * 0.5f,
                        size.y * 0.5f, size.z * 0.5f, 0.f, segments);
    JoinRows(mesh, 0, rings + 1, segments);
    return mesh;
}

MeshData PrimitiveMesh::Capsule(const Vec3& size, int segments) {
    MeshData mesh;
    const float rx = size.x * 0.5f, rz = size.z * 0.5f;
    const float cap = std::min(rx, rz);
    const float straight = std::max(0.f, size.y * 0.5f - cap);  // half the cylinder between the caps
    const int half = std::max(2, RingsFor(segments) / 2);
    // Top cap down to its equator, then the bottom cap from its equator: the rows between the two
    // equators make the straight side.
    for (int r = 0; r <= half; ++r)
        AddEllipsoidRow(mesh, 0.5f * Mathf::PI * static_cast<float>(r) / static_cast<float>(half), rx, cap, rz,
                        straight, segments);
    for (int r = 0; r <= half; ++r)
        AddEllipsoidRow(mesh, 0.5f * Mathf::PI * (1.f + static_cast<float>(r) / static_cast<float>(half)), rx, cap,
                        rz, -straight, segments);
    JoinRows(mesh, 0, 2 * (half + 1), segments);
    return mesh;
}

MeshData PrimitiveMesh::Cone(const Vec3& size, int segments) {
    MeshData mesh;
    const float rx = size.x * 0.5f, rz = size.z * 0.5f, h = size.y;
    const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        AddVertex(mesh, Vec3(rx * std::cos(a), -h * 0.5f, rz * std::sin(a)),
                  Vec3(std::cos(a) / rx, 1.f / h, std::sin(a) / rz));
    }
    // One tip vertex per side so each side keeps its own normal (smooth shading down to the tip).
    const uint32_t tips = static_cast<uint32_t>(mesh.positions.size());
    for (int i = 0; i < segments; ++i) {
        const float a = kTwoPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        AddVertex(mesh, Vec3(0.f, h * 0.5f, 0.f), Vec3(std::cos(a) / rx, 1.f / h, std::sin(a) / rz));
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) AddTriangle(mesh, base + i, base + i + 1, tips + i);
    AddCap(mesh, rx, rz, -h * 0.5f, -1.f, segments);
    return mesh;
}

MeshData PrimitiveMesh::Plane(const Vec3& size) {
    MeshData mesh;
    const float hx = size.x * 0.5f, hz = size.z * 0.5f;
    const Vec3 up = Vector3::up;
    const uint32_t a = AddVertex(mesh, Vec3(-hx, 0.f, -hz), up);
    const uint32_t b = AddVertex(mesh, Vec3(hx, 0.f, -hz), up);
    const uint32_t c = AddVertex(mesh, Vec3(hx, 0.f, hz), up);
    const uint32_t d = AddVertex(mesh, Vec3(-hx, 0.f, hz), up);
    AddQuad(mesh, a, b, c, d);
    return mesh;
}

MeshData PrimitiveMesh::Fan(float radius, float angleDegrees, int segments) {
    MeshData mesh;
    const float opening = Mathf::Clamp(angleDegrees, 1.f, 360.f) * Mathf::Deg2Rad;
    const uint32_t apex = AddVertex(mesh, Vector3::zero, Vector3::up);
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (int i = 0; i <= segments; ++i) {
        // Yaw from -opening/2 to +opening/2 around +z (positive yaw turns +z towards +x).
        const float a = -opening * 0.5f + opening * static_cast<float>(i) / static_cast<float>(segments);
        AddVertex(mesh, Vec3(radius * std::sin(a), 0.f, radius * std::cos(a)), Vector3::up);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) AddTriangle(mesh, apex, first + i, first + i + 1);
    return mesh;
}

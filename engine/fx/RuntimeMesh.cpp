/*
 * Holds the vertex, normal, triangle and texture coordinate lists of a mesh and keeps them
 * consistent with one another. Normals and texture coordinates are either empty or as long as the
 * vertex list, and each triangle index names an existing vertex. Each accepted change raises the
 * version; a refused one leaves it alone.
 */
#include "engine/fx/RuntimeMesh.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

void RuntimeMesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _triangles.clear();
    _uv.clear();
    ++_version;
}

void RuntimeMesh::SetVertices(std::vector<Vec3> vertices) {
    _vertices = std::move(vertices);
    // Lists made for another vertex count would point outside the new vertices.
    if (_normals.size() != _vertices.size()) _normals.clear();
    // Going from 4 vertices to 3 drops normals and texture coordinates; replacing 4 with another 4
    // keeps both, even though the positions moved.
    if (_uv.size() != _vertices.size()) _uv.clear();
    const auto n = static_cast<int32_t>(_vertices.size());
    // Only the upper limit needs testing, since SetTriangles() lets no negative index in.
    // Triangles survive a shrink when their indices still fit.
    if (std::any_of(_triangles.begin(), _triangles.end(), [n](int32_t i) { return i >= n; }))
        _triangles.clear();
    ++_version;
}

bool RuntimeMesh::SetNormals(std::vector<Vec3> normals) {
    // An empty list is refused too while there are vertices.
    if (normals.size() != _vertices.size()) {
        Log::Error("RuntimeMesh: " + std::to_string(normals.size()) + " normals for " +
                   std::to_string(_vertices.size()) + " vertices; set the vertices first");
        return false;
    }
    _normals = std::move(normals);
    ++_version;
    return true;
}

bool RuntimeMesh::SetTriangles(std::vector<int32_t> triangles) {
    const auto n = static_cast<int32_t>(_vertices.size());
    // An empty list passes both tests and so removes the triangles.
    if (triangles.size() % 3 != 0 ||
        std::any_of(triangles.begin(), triangles.end(), [n](int32_t i) { return i < 0 || i >= n; })) {
        Log::Error(
            "RuntimeMesh: the triangle list must hold whole triangles of indices below the vertex count (" +
            std::to_string(n) + ")");
        return false;
    }
    _triangles = std::move(triangles);
    ++_version;
    return true;
}

bool RuntimeMesh::SetUVs(std::vector<Vec2> uv) {
    if (uv.size() != _vertices.size()) {
        Log::Error("RuntimeMesh: " + std::to_string(uv.size()) + " texture coordinates for " +
                   std::to_string(_vertices.size()) + " vertices; set the vertices first");
        return false;
    }
    _uv = std::move(uv);
    ++_version;
    return true;
}

Vec3 RuntimeMesh::BoundsMin() const {
    if (_vertices.empty()) return Vec3(0.f);
    // Starting from a real vertex keeps the origin out of the result: x values 2 and 5 give 2, not
    // 0. The minimum is taken per component, so the corner need not be a vertex.
    Vec3 m = _vertices.front();
    for (const Vec3& v : _vertices) m = glm::min(m, v);
    return m;
}

Vec3 RuntimeMesh::BoundsMax() const {
    if (_vertices.empty()) return Vec3(0.f);
    Vec3 m = _vertices.front();
    for (const Vec3& v : _vertices) m = glm::max(m, v);
    return m;
}

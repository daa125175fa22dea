#pragma once
// A triangle mesh built by game code at run time (a field-of-view fan), set the way a component
// engine's mesh is: vertices first, then normals, triangles and texture coordinates, each checked
// against the vertex count. Headless: nothing is uploaded; `version` tells a renderer to rebake.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class RuntimeMesh {
public:
    const std::vector<Vec3>& vertices() const { return _vertices; }  // metres, the holder's space
    const std::vector<Vec3>& normals() const { return _normals; }
    const std::vector<int32_t>& triangles() const { return _triangles; }  // three per triangle
    const std::vector<Vec2>& uv() const { return _uv; }
    size_t vertexCount() const { return _vertices.size(); }
    size_t TriangleCount() const { return _triangles.size() / 3; }
    uint32_t version() const { return _version; }

    void Clear();  // drops everything
    void SetVertices(std::vector<Vec3> vertices);
    // The setters below refuse (with an error in the log, the mesh unchanged) a list that does not
    // fit the vertices: a length other than the vertex count, or an index outside the vertices.
    bool SetNormals(std::vector<Vec3> normals);
    bool SetTriangles(std::vector<int32_t> triangles);
    bool SetUVs(std::vector<Vec2> uv);

    // Axis-aligned bounds of the vertices (empty mesh: zero at the origin).
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;

private:
    std::vector<Vec3> _vertices;
    std::vector<Vec3> _normals;
    std::vector<int32_t> _triangles;
    std::vector<Vec2> _uv;
    uint32_t _version = 1;
};

#pragma once
// Triangle meshes for the primitive shapes, built on the CPU at their final size so that round
// shapes keep true normals under non-uniform sizes (a capsule's caps stay round). Headless: the
// renderer uploads them; tests check them. Triangles wind so that (b - a) x (c - a) points out
// of the surface, along the vertex normals.
//
// Texture coordinates run over [0, 1] across each surface of a shape: a box face, a cylinder's
// side or one of its caps, a sphere from seam to seam and pole to pole. Side faces have v up and
// u to the right as seen from outside, so a pattern never shows mirrored. Each vertex also carries
// the size in metres of the surface it lies on, so a texture can repeat by world size instead.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveShape.h"

struct MeshData {
    std::vector<Vec3> positions;    // metres, in the primitive's own space (centred on its origin)
    std::vector<Vec3> normals;      // unit length, one per position
    std::vector<Vec2> uvs;          // [0, 1] across the vertex's surface, one per position
    std::vector<Vec2> uvSizes;      // metres that surface spans along u and v, one per position
    std::vector<uint32_t> indices;  // three per triangle

    size_t TriangleCount() const { return indices.size() / 3; }
    // Vertex i's texture coordinate for a texture repeating every `tileMetres` along the surface;
    // 0 stretches the texture once over each surface.
    Vec2 TexCoord(size_t i, float tileMetres) const {
        return tileMetres > 0.f ? uvs[i] * uvSizes[i] / tileMetres : uvs[i];
    }
};

class PrimitiveMesh {
public:
    static constexpr int kDefaultSegments = 24;  // around the axis of round shapes

    // `angleDegrees` is used by Fan only (the sector's opening, centred on +z).
    static MeshData Build(PrimitiveShape shape, const Vec3& size, float angleDegrees = 90.f,
                          int segments = kDefaultSegments);

    static MeshData Box(const Vec3& size);
    static MeshData Cylinder(const Vec3& size, int segments = kDefaultSegments);
    static MeshData Sphere(const Vec3& size, int segments = kDefaultSegments);
    static MeshData Capsule(const Vec3& size, int segments = kDefaultSegments);
    static MeshData Cone(const Vec3& size, int segments = kDefaultSegments);
    static MeshData Plane(const Vec3& size);
    // A flat sector of `radius` metres opening `angleDegrees` around +z, apex at the origin; the
    // shape of a field-of-view cone seen from above.
    static MeshData Fan(float radius, float angleDegrees, int segments = kDefaultSegments);
};

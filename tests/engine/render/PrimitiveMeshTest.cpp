#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

struct ShapeCase {
    PrimitiveShape shape;
    Vec3 size;
    Vec3 expectedExtent;  // of the mesh's bounds
};

const std::vector<ShapeCase> kShapes = {
    {PrimitiveShape::Box, {1.f, 2.f, 0.5f}, {1.f, 2.f, 0.5f}},
    {PrimitiveShape::Cylinder, {0.6f, 0.9f, 0.6f}, {0.6f, 0.9f, 0.6f}},
    {PrimitiveShape::Sphere, {0.5f, 0.3f, 0.4f}, {0.5f, 0.3f, 0.4f}},
    {PrimitiveShape::Capsule, {0.2f, 1.f, 0.2f}, {0.2f, 1.f, 0.2f}},
    {PrimitiveShape::Cone, {0.4f, 0.7f, 0.4f}, {0.4f, 0.7f, 0.4f}},
    {PrimitiveShape::Plane, {2.f, 0.f, 3.f}, {2.f, 0.f, 3.f}},
    {PrimitiveShape::Fan, {2.f, 0.f, 2.f}, {2.8284f, 0.f, 2.f}},  // 90 degrees open: +-45 around +z
};

// Positions welded to a grid, so seams (duplicated vertices with other normals) count as one.
using Key = std::tuple<long, long, long>;
Key Weld(const Vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

}  // namespace

TEST(PrimitiveMeshTest, EveryShapeHasItsSizeUnitNormalsAndTrianglesFacingAlongThem) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(ToString(c.shape));
        const MeshData mesh = PrimitiveMesh::Build(c.shape, c.size);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        ASSERT_EQ(mesh.positions.size(), mesh.normals.size());
        Vec3 lo(1e9f), hi(-1e9f);
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            lo = glm::min(lo, mesh.positions[i]);
            hi = glm::max(hi, mesh.positions[i]);
            EXPECT_NEAR(glm::length(mesh.normals[i]), 1.f, 1e-4f);
            // Centred shapes: every normal points away from the middle (a flat plane: up).
            EXPECT_GE(glm::dot(mesh.normals[i], mesh.positions[i]), -1e-5f) << "vertex " << i;
        }
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(hi[axis] - lo[axis], c.expectedExtent[axis], 1e-3f);
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], d = mesh.indices[t + 2];
            ASSERT_LT(std::max({a, b, d}), mesh.positions.size());
            const Vec3 face =
                glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[d] - mesh.positions[a]);
            EXPECT_GT(glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[d]), 0.f)
                << "triangle " << t / 3;
        }
    }
}

TEST(PrimitiveMeshTest, ClosedShapesShareEveryEdgeBetweenTwoTrianglesOfOppositeDirection) {
    for (const ShapeCase& c : kShapes) {
        if (!IsClosedShape(c.shape)) continue;
        SCOPED_TRACE(ToString(c.shape));
        const MeshData mesh = PrimitiveMesh::Build(c.shape, c.size);
        // Each directed edge once; its reverse exactly once too: closed and consistently wound.
        std::map<std::pair<Key, Key>, int> directed;
        for (size_t t = 0; t < mesh.indices.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                const Key from = Weld(mesh.positions[mesh.indices[t + e]]);
                const Key to = Weld(mesh.positions[mesh.indices[t + (e + 1) % 3]]);
                ++directed[{from, to}];
            }
        for (const auto& [edge, count] : directed) {
            EXPECT_EQ(count, 1);
            const auto reverse = directed.find({edge.second, edge.first});
            EXPECT_TRUE(reverse != directed.end() && reverse->second == 1) << "an open or doubled edge";
        }
    }
}

TEST(PrimitiveMeshTest, FlatShapesHaveTheirExactCounts) {
    EXPECT_EQ(PrimitiveMesh::Box(Vec3(1.f)).positions.size(), 24u);
    EXPECT_EQ(PrimitiveMesh::Box(Vec3(1.f)).indices.size(), 36u);
    EXPECT_EQ(PrimitiveMesh::Plane(Vec3(1.f)).indices.size(), 6u);
    const MeshData fan = PrimitiveMesh::Fan(5.f, 90.f, 12);
    EXPECT_EQ(fan.positions.size(), 14u);  // apex + 13 on the arc
    EXPECT_EQ(fan.TriangleCount(), 12u);
    // The sector is centred on +z: its edges at +-45 degrees, every point within the radius.
    for (const Vec3& p : fan.positions) {
        EXPECT_LE(glm::length(p), 5.f + 1e-4f);
        EXPECT_GE(p.z, std::abs(p.x) - 1e-4f);
    }
}

// Texture coordinates: [0, 1] across each surface, with the surface's size in metres beside them,
// and never mirrored as seen from outside (u to the right, v up), except under a bottom face.
TEST(PrimitiveMeshTest, EveryShapeMapsItsSurfacesOntoTheUnitSquareUnmirrored) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(ToString(c.shape));
        const MeshData mesh = PrimitiveMesh::Build(c.shape, c.size);
        ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
        ASSERT_EQ(mesh.uvSizes.size(), mesh.positions.size());
        Vec2 lo(1e9f), hi(-1e9f);
        for (size_t i = 0; i < mesh.uvs.size(); ++i) {
            lo = glm::min(lo, mesh.uvs[i]);
            hi = glm::max(hi, mesh.uvs[i]);
            EXPECT_GT(mesh.uvSizes[i].x, 0.f);
            EXPECT_GT(mesh.uvSizes[i].y, 0.f);
        }
        EXPECT_GE(lo.x, 0.f);
        EXPECT_GE(lo.y, 0.f);
        EXPECT_LE(hi.x, 1.f);
        EXPECT_LE(hi.y, 1.f);
        EXPECT_GT(hi.x - lo.x, 0.5f) << "the texture spreads over the surface";
        int checked = 0;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], d = mesh.indices[t + 2];
            const Vec3 e1 = mesh.positions[b] - mesh.positions[a], e2 = mesh.positions[d] - mesh.positions[a];
            const Vec2 t1 = mesh.uvs[b] - mesh.uvs[a], t2 = mesh.uvs[d] - mesh.uvs[a];
            const float det = t1.x * t2.y - t2.x * t1.y;
            const Vec3 normal = glm::normalize(glm::cross(e1, e2));
            if (std::abs(det) < 1e-7f || normal.y < -0.5f) continue;  // a pole's sliver; a bottom face
            // The directions along which u and v grow on the surface.
            const Vec3 du = (e1 * t2.y - e2 * t1.y) / det, dv = (e2 * t1.x - e1 * t2.x) / det;
            // Left-handed: right x up points away from whoever looks at the face from outside.
            EXPECT_LT(glm::dot(glm::cross(du, dv), normal), 0.f) << "triangle " << t / 3 << " shows mirrored";
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
}

TEST(PrimitiveMeshTest, TexturesRepeatByWorldSizeOrStretchOncePerFace) {
    // A 3 x 2 m floor slab: with a texture repeating every metre its top runs to u = 3, v = 2; a
    // 0.5 m repeat doubles that; 0 stretches the texture once over every face.
    const MeshData box = PrimitiveMesh::Box(Vec3(3.f, 0.2f, 2.f));
    for (const auto& [tile, expected] :
         std::vector<std::pair<float, Vec2>>{{1.f, {3.f, 2.f}}, {0.5f, {6.f, 4.f}}, {0.f, {1.f, 1.f}}}) {
        SCOPED_TRACE(tile);
        Vec2 top(0.f);
        for (size_t i = 0; i < box.positions.size(); ++i)
            if (box.normals[i].y > 0.5f) top = glm::max(top, box.TexCoord(i, tile));
        EXPECT_NEAR(top.x, expected.x, 1e-5f);
        EXPECT_NEAR(top.y, expected.y, 1e-5f);
    }
    // Round shapes repeat along their circumference: a 1 m cylinder's side is pi metres around.
    const MeshData cylinder = PrimitiveMesh::Cylinder(Vec3(1.f, 2.f, 1.f));
    float around = 0.f;
    for (size_t i = 0; i < cylinder.positions.size(); ++i)
        if (std::abs(cylinder.normals[i].y) < 0.5f) around = std::max(around, cylinder.TexCoord(i, 1.f).x);
    EXPECT_NEAR(around, Mathf::PI, 0.01f);
}

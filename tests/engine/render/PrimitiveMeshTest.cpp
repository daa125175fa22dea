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
            const Vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[d] - mesh.positions[a]);
            EXPECT_GT(glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[d]), 0.f) << "triangle " << t / 3;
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

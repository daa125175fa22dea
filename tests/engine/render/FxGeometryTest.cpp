/*
 * Checks the vertices and indices made for shadow discs and ribbons, without drawing anything. The
 * Add calls append to a FlatMesh, so a ribbon's indices must allow for vertices already in it.
 * Colours go in as floats and are checked as bytes.
 */
#include "engine/render/FxGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Vec3 At(const FlatVertex& v) { return Vec3(v.position[0], v.position[1], v.position[2]); }

TEST(FxGeometryTest, AShadowDiscLiesOnItsSurfaceJustAboveItAndFadesWithTheShadow) {
    const Color colour(0.f, 0.f, 0.f, 0.5f);
    // A level floor, a slope and an upright wall: a disc that simply lay level would pass only the
    // first.
    for (const Vec3 normal :
         {Vec3(0.f, 1.f, 0.f), glm::normalize(Vec3(0.3f, 1.f, 0.2f)), Vec3(0.f, 0.f, 1.f)}) {
        SCOPED_TRACE(testing::Message() << normal.x << " " << normal.y << " " << normal.z);
        BlobShadowPlacement shadow;
        shadow.centre = Vec3(2.f, 1.f, -3.f);
        shadow.normal = normal;
        shadow.radius = 0.4f;
        shadow.alpha = 0.5f;
        FlatMesh mesh;
        FxGeometry::AddShadowDisc(mesh, shadow, colour);
        ASSERT_EQ(mesh.vertices.size(), 4u);
        ASSERT_EQ(mesh.indices.size(), 6u);
        const Bounds bounds = FxGeometry::ShadowBounds(shadow);
        // The quad's half side is the radius times the spread, and a corner lies the square root
        // of 2 times that from the centre.
        const float halfDiagonal = shadow.radius * FxGeometry::kShadowSpread * std::sqrt(2.f);
        for (const FlatVertex& v : mesh.vertices) {
            const Vec3 offset = At(v) - shadow.centre;
            // The dot product is the height above the surface; the same value at all four corners
            // proves the quad parallel to it.
            EXPECT_NEAR(glm::dot(offset, normal), FxGeometry::kShadowLift, 1e-5f) << "flat on the surface";
            EXPECT_NEAR(glm::length(offset - normal * FxGeometry::kShadowLift), halfDiagonal, 1e-4f);

            EXPECT_EQ(std::abs(v.uv[0]), 1.f);
            EXPECT_EQ(std::abs(v.uv[1]), 1.f);
            // 0.5 * 0.5 = 0.25, and 0.25 * 255 = 63.75, which rounds to 64; cutting it off would
            // give 63.
            EXPECT_EQ(v.colour[3], 64) << "the colour's alpha times the shadow's fade";
        }
        // The disc the shader shows ends at the edges' midpoints (the corners are clear): culling
        // must see all of that.
        for (size_t i = 0; i < 4; ++i) {
            // Pairs each corner with the next and the last with the first, which needs the
            // vertices to run in order around the quad.
            const Vec3 rim = (At(mesh.vertices[i]) + At(mesh.vertices[(i + 1) % 4])) * 0.5f;
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(rim, bounds.min - Vec3(1e-3f))) &&
                        glm::all(glm::lessThanEqual(rim, bounds.max + Vec3(1e-3f))))
                << "rim point " << i;
        }
    }
}

TEST(FxGeometryTest, ARibbonFacesTheEyeHasItsWidthAndFadesAlongTheLine) {
    const Color start(1.f, 0.f, 0.f, 1.f), end(0.f, 0.f, 1.f, 0.f);
    const Vec2 white(0.25f, 0.75f);
    FlatMesh mesh;
    FxGeometry::AddBillboard(mesh, Vec3(0.f), Vec3(1.f, 0.f, 0.f), Vec3(0.f, 1.f, 0.f),
                             start);  // already there
    // The segments have unequal lengths, 1 and about 1.41, so fading by point and fading by
    // distance give different colours at the middle point.
    const std::vector<Vec3> points = {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {2.f, 0.f, 1.f}};
    FxGeometry::AddRibbon(mesh, points, 0.3f, start, end, Vec3(1.f, 5.f, 0.f), white);
    // Four vertices and six indices come from the billboard; the ribbon adds two vertices per
    // point and six indices per segment.
    ASSERT_EQ(mesh.vertices.size(), 4u + 6u);
    ASSERT_EQ(mesh.indices.size(), 6u + 12u);
    for (size_t i = 6; i < mesh.indices.size(); ++i)
        EXPECT_TRUE(mesh.indices[i] >= 4 && mesh.indices[i] < 10) << "the ribbon's own vertices";
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const FlatVertex& a = mesh.vertices[4 + i * 2];
        const FlatVertex& b = mesh.vertices[4 + i * 2 + 1];
        EXPECT_NEAR(glm::length(At(a) - At(b)), 0.3f, 1e-5f);
        EXPECT_NEAR(glm::length((At(a) + At(b)) * 0.5f - points[i]), 0.f, 1e-5f) << "centred on the line";
        EXPECT_NEAR(At(a).y, 0.f, 1e-5f) << "seen from above, it spreads across the floor";
        EXPECT_EQ(a.uv[0], white.x);
        EXPECT_EQ(a.uv[1], white.y);
    }
    EXPECT_EQ(mesh.vertices[4].colour[0], 255);
    // Point 1 of 0 to 2 gives 0.5, so red is 127.5, rounded to 128. By distance it would be about
    // 149.
    EXPECT_EQ(mesh.vertices[7].colour[0], 128) << "half way along the points";
    EXPECT_EQ(mesh.vertices[9].colour[2], 255);
    EXPECT_EQ(mesh.vertices[9].colour[3], 0);

    // Looking straight along the line: no width there, and no NaN.
    FlatMesh along;
    // The eye is on the line itself, so line and view direction are parallel: their cross product
    // is zero and normalising it would give NaN.
    FxGeometry::AddRibbon(along, {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}}, 0.3f, start, end, Vec3(5.f, 0.f, 0.f),
                          white);
    ASSERT_EQ(along.vertices.size(), 4u);
    for (const FlatVertex& v : along.vertices)
        EXPECT_FALSE(std::isnan(v.position[0] + v.position[1] + v.position[2]));
    EXPECT_EQ(At(along.vertices[0]), At(along.vertices[1]));

    FlatMesh none;
    // One point makes no segment, so nothing may be added.
    FxGeometry::AddRibbon(none, {{0.f, 0.f, 0.f}}, 0.3f, start, end, Vec3(5.f), white);
    EXPECT_TRUE(none.vertices.empty() && none.indices.empty());
}

}  // namespace

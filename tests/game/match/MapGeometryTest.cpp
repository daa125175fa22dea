/*
 * Checks the boxes MapGeometry makes from a wall with openings and from a flight of stairs.
 * WallSegments returns centre and size pairs, compared in order with a hand-worked list. AddStairs
 * writes into the piece it is given, so the stairs test reads that piece's lists after each call.
 */
#include "game/match/MapGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Part {
    Vec3 centre, size;
};

TEST(MapGeometryTest, AWallIsCutAroundItsDoorAndItsWindow) {
    MapPiece wall;
    wall.kind = MapPieceKind::Wall;
    wall.size = Vec3(4.f, 2.5f, 0.2f);
    // Listed out of order: the cut goes along the wall, not down the list.
    wall.openings = {{1.f, 1.f, 1.f, 0.8f}, {-1.f, 1.f, 0.f, 2.f}};
    // The wall runs from x = -2 to 2. The door covers -1.5 to -0.5 up to 2.0, which leaves 0.5 m
    // of the 2.5 m height above it. The window covers 0.5 to 1.5 from 1.0 up to 1.8, which leaves
    // 1.0 m below and 0.7 m above.
    const std::vector<Part> expected = {
        {{-1.75f, 1.25f, 0.f}, {0.5f, 2.5f, 0.2f}},  // left of the door
        {{-1.f, 2.25f, 0.f}, {1.f, 0.5f, 0.2f}},     // over the door; nothing under it
        {{0.f, 1.25f, 0.f}, {1.f, 2.5f, 0.2f}},      // between the two
        {{1.f, 0.5f, 0.f}, {1.f, 1.f, 0.2f}},        // under the window
        {{1.f, 2.15f, 0.f}, {1.f, 0.7f, 0.2f}},      // over the window
        {{1.75f, 1.25f, 0.f}, {0.5f, 2.5f, 0.2f}},   // right of the window
    };
    const auto parts = MapGeometry::WallSegments(wall);
    ASSERT_EQ(parts.size(), expected.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(parts[i].first[axis], expected[i].centre[axis], 1e-5f);
            EXPECT_NEAR(parts[i].second[axis], expected[i].size[axis], 1e-5f);
        }
    }

    // An opening to the wall's end leaves no sliver there.
    wall.openings = {{1.5f, 1.f, 0.f, 2.5f}};
    // The opening covers x = 1 to 2 at full height, so just the part from -2 to 1 is left.
    EXPECT_EQ(MapGeometry::WallSegments(wall).size(), 1u);
}

TEST(MapGeometryTest, StairsClimbFromTheirFootToTheirTopAsStepsOrARamp) {
    MapPiece stairs;
    stairs.kind = MapPieceKind::Stairs;
    stairs.from = Vec3(0.f, 0.f, 0.f);
    stairs.to = Vec3(0.f, 1.f, 2.f);
    stairs.width = 1.f;
    stairs.steps = 4;
    MapGeometry::AddStairs(stairs);
    ASSERT_EQ(stairs.stepBoxes.size(), 4u);
    EXPECT_EQ(stairs.solids.size(), 4u) << "the steps are what collides";
    struct Tread {
        float z, top;
    };
    // A rise of 1 m and a run of 2 m in four steps give 0.25 m up and 0.5 m along per step; the
    // probes stand at the middle of each tread.
    for (const Tread t : {Tread{0.25f, 0.25f}, Tread{0.75f, 0.5f}, Tread{1.25f, 0.75f}, Tread{1.75f, 1.f}}) {
        SCOPED_TRACE(t.z);
        std::optional<float> top;
        for (const MapBox& step : stairs.stepBoxes)
            if (auto at = step.TopAt(0.f, t.z)) top = top ? std::max(*top, *at) : *at;
        ASSERT_TRUE(top);
        EXPECT_NEAR(*top, t.top, 1e-4f);
    }
    EXPECT_FALSE(stairs.stepBoxes.back().TopAt(0.f, 2.2f)) << "nothing past the top step";
    EXPECT_FALSE(stairs.stepBoxes.front().TopAt(0.7f, 0.25f)) << "nothing beside the flight";

    // Zero steps asks for a ramp. The lists are emptied first so that the counts below come from
    // the second call alone.
    stairs.steps = 0;
    stairs.stepBoxes.clear();
    stairs.solids.clear();
    MapGeometry::AddStairs(stairs);
    ASSERT_EQ(stairs.solids.size(), 1u);
    EXPECT_TRUE(stairs.stepBoxes.empty());
    for (const float z : {0.2f, 1.f, 1.8f}) {
        ASSERT_TRUE(stairs.solids[0].TopAt(0.f, z)) << z;
        EXPECT_NEAR(*stairs.solids[0].TopAt(0.f, z), z * 0.5f, 1e-3f)
            << "the ramp's top runs from foot to top";
    }
}

}  // namespace

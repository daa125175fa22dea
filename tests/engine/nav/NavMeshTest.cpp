#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavTestRoom.h"

// The room is built once per tiling: one tile, and 32-voxel tiles (the room spans ~9 x 6).
class NavMeshTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        NavMeshBuildResult result = NavTestRoom::Builder(GetParam()).Build();
        ASSERT_TRUE(result.ok()) << result.error;
        stats = result.stats;
        mesh = result.navMesh;
    }
    std::shared_ptr<NavMesh> mesh;
    NavMeshBuildStats stats;
};

INSTANTIATE_TEST_SUITE_P(NavTiling, NavMeshTest, ::testing::Values(0, 32),
                         [](const auto& tiling) { return tiling.param == 0 ? "SingleTile" : "Tiled"; });

TEST_P(NavMeshTest, BuildsTheRoomInTheAskedTiles) {
    EXPECT_GT(stats.polygons, 4);
    if (GetParam() == 0)
        EXPECT_EQ(stats.tiles, 1);
    else
        EXPECT_GT(stats.tiles, 4);
    EXPECT_EQ(mesh->offMeshLinks().size(), 1u);
}

struct SampleCase {
    const char* what;
    Vec3 query;
    float radius;
    int mask;
    bool found;
    Vec3 expected;  // when found; compared within 0.15 m
};

TEST_P(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheRadiusOnly) {
    // The floor ends at z = 10; the mesh ends inside it by the agent radius and a voxel of ledge.
    const SampleCase cases[] = {
        {"above the floor", {3.f, 1.f, -5.f}, 2.f, NavAreas::AllAreas, true, {3.f, 0.f, -5.f}},
        {"too high above the floor", {3.f, 2.5f, -5.f}, 2.f, NavAreas::AllAreas, false, {}},
        {"off the edge, just out of reach", {3.f, 0.f, 12.f}, 2.4f, NavAreas::AllAreas, false, {}},
        {"off the edge, just in reach", {3.f, 0.f, 12.f}, 2.8f, NavAreas::AllAreas, true, {3.f, 0.f, 9.4f}},
        {"on the pillar, whose top is no floor", {0.f, 2.5f, 0.f}, 1.f, NavAreas::AllAreas, false, {}},
        {"on the walkable table top", {-6.f, 1.5f, 6.f}, 1.f, NavAreas::AllAreas, true, {-6.f, 1.f, 6.f}},
        {"on the platform",
         {15.f, 2.3f, 1.f},
         1.f,
         NavAreas::Mask(NavArea::Walkable),
         true,
         {15.f, 2.f, 1.f}},
        {"with jump areas only (links are not ground)",
         {3.f, 0.f, -5.f},
         2.f,
         NavAreas::Mask(NavArea::Jump),
         false,
         {}},
        {"with an empty mask", {3.f, 0.f, -5.f}, 2.f, 0, false, {}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = mesh->SamplePosition(c.query, c.radius, c.mask);
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        EXPECT_NEAR(hit->position.x, c.expected.x, 0.15f);
        EXPECT_NEAR(hit->position.y, c.expected.y, 0.15f);
        EXPECT_NEAR(hit->position.z, c.expected.z, 0.15f);
        EXPECT_NEAR(hit->distance, glm::length(hit->position - c.query), 1e-4f);
        EXPECT_LE(hit->distance, c.radius);
        EXPECT_EQ(hit->area, NavArea::Walkable);
    }
}

TEST_P(NavMeshTest, PathsGoAroundThePillarAndOverTheLinkOnlyWithJumpsAllowed) {
    const NavMeshPath around = mesh->CalculatePath({-6.f, 0.f, 0.f}, {6.f, 0.f, 0.f});
    ASSERT_EQ(around.status, NavMeshPathStatus::Complete);
    EXPECT_GE(around.corners.size(), 3u);
    EXPECT_GT(around.Length(), 12.5f);
    for (const Vec3& c : around.corners) EXPECT_FALSE(std::abs(c.x) < 1.5f && std::abs(c.z) < 1.5f);

    const NavMeshPath up = mesh->CalculatePath({0.f, 0.f, -6.f}, {16.f, 2.f, 0.f});
    EXPECT_EQ(up.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(up.corners.back().x, 16.f, 0.01f);

    const NavMeshPath walkingOnly =
        mesh->CalculatePath({0.f, 0.f, -6.f}, {16.f, 2.f, 0.f}, NavAreas::Mask(NavArea::Walkable));
    EXPECT_EQ(walkingOnly.status, NavMeshPathStatus::Partial);
    EXPECT_LT(walkingOnly.corners.back().x, 10.f);

    // The link is one way: back down there is no path.
    const NavMeshPath down = mesh->CalculatePath({16.f, 2.f, 0.f}, {0.f, 0.f, -6.f});
    EXPECT_EQ(down.status, NavMeshPathStatus::Partial);

    EXPECT_EQ(mesh->CalculatePath({0.f, 0.f, -6.f}, {40.f, 0.f, 40.f}).status, NavMeshPathStatus::Invalid);
}

TEST_P(NavMeshTest, RaycastStopsAtThePillarAndPassesBesideIt) {
    const auto blocked = mesh->Raycast({-6.f, 0.f, 0.f}, {6.f, 0.f, 0.f});
    ASSERT_TRUE(blocked.has_value());
    EXPECT_NEAR(blocked->position.x, -2.f, 0.15f);  // pillar edge -1.5, less the agent radius
    EXPECT_NEAR(blocked->normal.x, -1.f, 0.05f);
    EXPECT_NEAR(blocked->distance, 4.f, 0.15f);
    EXPECT_FALSE(mesh->Raycast({-6.f, 0.f, -5.f}, {6.f, 0.f, -5.f}).has_value());
}

TEST(NavMeshBuilderTest, ReportsGeometryItCannotUse) {
    LogCapture log;
    NavMeshBuilder builder;
    const std::vector<Vec3> vertices{{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}};
    EXPECT_FALSE(builder.AddTriangles(vertices, std::vector<int>{0, 1, 3}));
    EXPECT_FALSE(builder.AddTriangles(vertices, std::vector<int>{0, 1}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    NavMeshBuildResult empty = builder.Build();
    EXPECT_FALSE(empty.ok());
    EXPECT_NE(empty.error.find("no geometry"), std::string::npos);

    // A floor too small for the agent once eroded by its radius, and a wall: nothing to walk on.
    NavTestRoom::AddFloor(builder, 0.f, 0.f, 0.8f, 0.8f, 0.f);
    builder.AddBox({5.f, 1.f, 5.f}, {0.1f, 1.f, 3.f});
    NavMeshBuildResult nothing = builder.Build();
    EXPECT_FALSE(nothing.ok());
    EXPECT_NE(nothing.error.find("no walkable surface"), std::string::npos);

    NavMeshBuildSettings bad;
    bad.agentHeight = 0.f;
    NavTestRoom::AddFloor(builder, 0.f, 0.f, 10.f, 10.f, 0.f);
    builder.SetSettings(bad);
    EXPECT_FALSE(builder.Build().ok());
}

// The size test is the one Build runs first: a floor over the one-tile grid is refused by both,
// one just inside it passes the test (at the default agent: 0.5 / 3 m cells, 682 m a side).
TEST(NavMeshBuilderTest, CheckSizeRefusesWhatTheBuildRefuses) {
    for (float side : {600.f, 690.f, 2000.f}) {
        SCOPED_TRACE(side);
        NavMeshBuilder builder;
        builder.AddBox(Vec3(0.f), Vec3(side * 0.5f, 0.1f, side * 0.5f), Quaternion::identity,
                       NavArea::Walkable);
        const NavMeshSizeCheck size = builder.CheckSize();
        EXPECT_NEAR(size.cellSize, 0.5f / 3.f, 1e-6f);
        EXPECT_NEAR(static_cast<float>(size.gridWidth) * size.cellSize, side, 2.f * size.cellSize);
        if (side < 682.f) {
            EXPECT_TRUE(size.ok()) << size.error;
            continue;
        }
        EXPECT_FALSE(size.ok());
        const NavMeshBuildResult built = builder.Build();
        EXPECT_FALSE(built.ok());
        EXPECT_EQ(built.error, size.error);
    }
}

TEST(NavMeshBuilderTest, ThinSteepAndTallObstaclesAreNotWalkedThroughOrInto) {
    NavMeshBuilder builder;
    NavTestRoom::AddFloor(builder, -10.f, -10.f, 10.f, 10.f, 0.f);
    // A wall thinner than a voxel across the room with one door, turned 90 degrees about y.
    builder.AddBox({0.f, 1.5f, -5.5f}, {4.5f, 1.5f, 0.05f}, Quaternion::Euler(0.f, 90.f, 0.f));
    builder.AddBox({0.f, 1.5f, 5.5f}, {4.5f, 1.5f, 0.05f}, Quaternion::Euler(0.f, 90.f, 0.f));
    // A 60-degree ramp is too steep to walk up.
    const std::vector<Vec3> ramp{
        {-9.f, 0.f, -9.f}, {-7.f, 0.f, -9.f}, {-7.f, 3.5f, -7.f}, {-9.f, 3.5f, -7.f}};
    builder.AddTriangles(ramp, std::vector<int>{0, 1, 2, 0, 2, 3});
    // A wardrobe taller than an agent: solid, not a room to stand in.
    builder.AddBox({6.f, 1.25f, 6.f}, {1.6f, 1.25f, 1.6f}, Quaternion::Euler(0.f, 30.f, 0.f));
    NavMeshBuildResult result = builder.Build();
    ASSERT_TRUE(result.ok()) << result.error;

    const NavMeshPath through = result.navMesh->CalculatePath({-5.f, 0.f, -8.f}, {5.f, 0.f, -8.f});
    ASSERT_EQ(through.status, NavMeshPathStatus::Complete);
    // The only way is the door around z = 0.
    bool usedDoor = false;
    for (const Vec3& c : through.corners) usedDoor |= std::abs(c.x) < 1.f && std::abs(c.z) < 1.2f;
    EXPECT_TRUE(usedDoor);
    EXPECT_FALSE(result.navMesh->SamplePosition({-8.f, 3.5f, -7.2f}, 0.5f).has_value());
    EXPECT_FALSE(result.navMesh->SamplePosition({6.f, 0.f, 6.f}, 1.f).has_value());
}

TEST(NavMeshBuilderTest, StairsOfBoxesClimbOnlyWhenEachStepIsLowEnough) {
    // Eight steps up to a gallery, 0.35 m deep; the agent climbs 0.4 m.
    for (const float rise : {0.2f, 0.5f}) {
        SCOPED_TRACE(rise);
        NavMeshBuilder builder;
        NavTestRoom::AddFloor(builder, -10.f, -10.f, 10.f, 10.f, 0.f);
        for (int step = 0; step < 8; ++step) {
            const float top = rise * static_cast<float>(step + 1);
            builder.AddBox({0.f, top * 0.5f, -5.f + 0.35f * static_cast<float>(step)},
                           {1.f, top * 0.5f, 0.175f}, Quaternion::identity, NavArea::Walkable);
        }
        const float galleryTop = rise * 8.f;
        builder.AddBox({0.f, galleryTop * 0.5f, -2.375f + 2.f}, {3.f, galleryTop * 0.5f, 2.f},
                       Quaternion::identity, NavArea::Walkable);
        NavMeshBuildResult result = builder.Build();
        ASSERT_TRUE(result.ok()) << result.error;
        const NavMeshPath path = result.navMesh->CalculatePath({0.f, 0.f, -7.f}, {0.f, galleryTop, 1.f});
        if (rise < 0.4f) {
            EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
            EXPECT_LT(path.Length(), 9.f);  // straight up the stairs
        } else {
            EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
        }
    }
}

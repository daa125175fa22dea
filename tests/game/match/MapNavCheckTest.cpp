/*
 * Runs MapNavCheck over a small hand-built map in which some places cannot be reached, and checks
 * which error lines come out. SmallMap gives each test the same geometry, regions and spawns; the
 * star test adds one star per row. Check writes to AssetErrors and LinesWith counts the lines
 * holding a given text, so the tests can look at the pointer prefix and the cause separately.
 */
#include "game/match/MapNavCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/nav/NavMesh.h"
#include "game/match/MapBuilder.h"

namespace {
// A 12 m x 8 m floor with a loft at 2.4 m over its east end (no way up) and a walled pen at its
// west end (no way in). Three hiding places: one on the open floor, one under the loft whose
// volume reaches up close to the loft's floor, one in the pen; the second patrol point is in
// the pen too.
MapData SmallMap() {
    MapData map;
    map.name = "Small";
    map.file = "maps/small.json";
    // The pieces get no name, which is why the star in the pen's wall is reported as inside "".
    auto piece = [&](MapPieceKind kind, const MapBox& solid) {
        MapPiece p;
        p.kind = kind;
        p.solids.push_back(solid);
        map.geometry.push_back(p);
    };
    piece(MapPieceKind::Floor, MapBox::Hanging({0.f, 0.f, 0.f}, {12.f, 0.2f, 8.f}, Quaternion::identity));
    piece(MapPieceKind::Floor, MapBox::Hanging({4.f, 2.4f, -2.f}, {4.f, 0.2f, 4.f}, Quaternion::identity));
    // The side walls run from z = 0.5 to 3.5, the middle lines of the cross walls, so the corners
    // overlap and the pen has no gap.
    for (const auto& [centre, size] : {std::pair{Vec3(-4.f, 0.f, 0.5f), Vec3(3.2f, 1.2f, 0.2f)},
                                       std::pair{Vec3(-4.f, 0.f, 3.5f), Vec3(3.2f, 1.2f, 0.2f)},
                                       std::pair{Vec3(-5.5f, 0.f, 2.f), Vec3(0.2f, 1.2f, 3.f)},
                                       std::pair{Vec3(-2.5f, 0.f, 2.f), Vec3(0.2f, 1.2f, 3.f)}})
        piece(MapPieceKind::Wall, MapBox::Standing(centre, size, Quaternion::identity));
    auto region = [&](const char* name, const Vec3& at, const Vec3& size) {
        MapHideRegion r;
        r.name = name;
        r.position = at;
        r.size = size;
        map.hideRegions.push_back(r);
    };
    region("Open floor", {-2.f, 0.f, -2.5f}, {3.f, 2.f, 2.f});
    // The volume ends at 2.0 m: its top samples are 0.4 m from the loft's floor at 2.4 m but 2.0 m
    // from the ground, so they are taken to the loft.
    region("Under the loft", {4.f, 0.f, -2.f}, {3.5f, 2.f, 3.5f});
    region("Pen", {-4.f, 0.f, 2.f}, {2.f, 2.f, 2.f});
    map.botSpawns = {{{0.f, 0.f, 2.f}}, {{2.f, 0.f, 2.f}}};
    map.playerSpawn = {{1.f, 0.f, 2.f}};
    map.botHunterSpawn = {{0.f, 0.f, 0.f}};
    map.patrolPoints = {{1.f, 0.f, 1.f}, {-4.f, 0.f, 2.f}};
    return map;
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int LinesWith(const AssetErrors& errors, const std::string& text) {
    int count = 0;
    for (const std::string& line : errors.Errors()) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}
}  // namespace

TEST(MapNavCheckTest, NamesEachRegionOnAnotherFloorOrAnIslandAndEachPatrolPointOutOfReach) {
    const MapData map = SmallMap();
    AssetErrors errors;
    EXPECT_FALSE(MapNavCheck::Check(map, errors));
    // Two regions and one patrol point make three; the open floor must add nothing.
    EXPECT_EQ(errors.Errors().size(), 3u) << errors.Report();
    EXPECT_EQ(LinesWith(errors, "maps/small.json: /hideRegions/1: hide region \"Under the loft\": "), 1)
        << errors.Report();
    EXPECT_EQ(LinesWith(errors, "taken to floor outside the region"), 1) << errors.Report();
    EXPECT_EQ(LinesWith(errors, "maps/small.json: /hideRegions/2: hide region \"Pen\": "), 1)
        << errors.Report();
    EXPECT_EQ(LinesWith(errors, "floor the bot spawns cannot reach"), 1) << errors.Report();
    EXPECT_EQ(LinesWith(errors, "maps/small.json: /patrolPoints/1: the bot hunter's spawn cannot reach"), 1)
        << errors.Report();
    EXPECT_EQ(LinesWith(errors, "Open floor"), 0) << errors.Report();
}

TEST(MapNavCheckTest, SamplePointsCoverTheRegionsVolumeAndLandOnItsFloor) {
    const MapData map = SmallMap();
    const MapHideRegion& open = map.hideRegions[0];
    // 3 m at 0.5 m spacing gives 7 points, 2 m gives 5, and three heights make 105.
    const std::vector<Vec3> points = MapNavCheck::SamplePoints(open);
    // 0.5 m apart across (7 x 5), at the bottom, the middle and the top.
    EXPECT_EQ(points.size(), 3u * 7u * 5u);
    const auto mesh = MapBuilder::BuildNavMesh(map).navMesh;
    ASSERT_TRUE(mesh);
    for (const Vec3& p : points) {
        EXPECT_LE(std::abs(p.x - open.position.x), 1.5f + 1e-4f);
        EXPECT_LE(std::abs(p.z - open.position.z), 1.f + 1e-4f);
        const auto floor = MapNavCheck::Snap(*mesh, p);
        ASSERT_TRUE(floor);
        EXPECT_NEAR(floor->y, 0.f, 0.2f);
    }
}

TEST(MapNavCheckTest, NamesEachStarThePlayerCannotTouch) {
    struct Case {
        const char* where;
        Vec3 star;
        const char* fault;  // null: the star is fine
    };
    // The star beside the wall is 0.1 m from the pen's outer face at x = -2.4. The one in the air
    // has no loft below it, as the loft begins at x = 2, and x = 9 is beyond the floor's edge at
    // 6.
    const Case cases[] = {
        {"on the open floor", {2.f, 0.f, -2.f}, nullptr},
        {"beside a wall, within reach of the floor", {-2.3f, 0.f, 2.f}, nullptr},
        {"in the walled pen", {-4.f, 0.f, 2.f}, "the player's spawn cannot reach this star"},
        {"on the loft with no way up", {4.f, 2.4f, -2.f}, "the player's spawn cannot reach this star"},
        {"high in the air", {0.f, 3.5f, -2.f}, "no walkable floor near enough to touch this star"},
        {"outside the building", {9.f, 0.f, 0.f}, "no walkable floor near enough to touch this star"},
        {"inside the pen's wall", {-4.f, 0.f, 0.5f}, "this star is inside \"\""},
    };
    for (const Case& c : cases) {
        MapData map = SmallMap();
        map.starSpawns = {c.star};
        AssetErrors errors;
        // The result is ignored: the map's bad regions and patrol point make it false in each row,
        // with or without a star fault. Only the lines for /starSpawns/0 tell the rows apart.
        MapNavCheck::Check(map, errors);
        const int lines = LinesWith(errors, "maps/small.json: /starSpawns/0: ");
        if (!c.fault) {
            EXPECT_EQ(lines, 0) << c.where << "\n" << errors.Report();
        } else {
            EXPECT_EQ(lines, 1) << c.where << "\n" << errors.Report();
            EXPECT_EQ(LinesWith(errors, c.fault), 1) << c.where << "\n" << errors.Report();
        }
    }
}

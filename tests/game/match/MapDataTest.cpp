/*
 * Feeds map documents to MapData::Parse and checks both the data that comes out and the error
 * lines a bad document gives. The shipped maps are read against the shipped catalogues, which
 * Catalogue loads once; the other tests start from MapFixture's small map. The fault tests are
 * tables: each row changes one thing in a fresh copy of that document, parses it with its own
 * AssetErrors and compares the report. Resolve lets a row name a geometry piece instead of
 * counting its index.
 */
#include "game/match/MapData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/ModelLibrary.h"
#include "game/core/ConfigLoader.h"
#include "game/core/ConfigManager.h"
#include "game/core/RegionConfig.h"
#include "support/MapFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using ::testing::ElementsAre;

const fs::path kShippedData = HS_SOURCE_DIR "/assets";
// A map is covered by the shipped-map test only when its name stands here: the folder is not
// scanned.
const char* const kMaps[] = {"tutorial", "house", "office", "warehouse"};

// The shipped catalogues, read once: every test checks maps against them.
struct Catalogue {
    AssetDatabase database{kShippedData};
    GameConfig game;
    SoundConfig sound;
    ModelLibrary models{kShippedData};
    MapCatalogue catalogue;

    // EXPECT is used because gtest's fatal ASSERT macros cannot be used in a constructor. A failed
    // load is reported in whichever test calls Get() first, and construction still runs on to
    // MapCatalogue::Of.
    Catalogue() {
        AssetErrors errors;
        EXPECT_TRUE(ConfigLoader::Load(database, game, sound, errors)) << errors.Report();
        catalogue = MapCatalogue::Of(game, models);
    }
    static Catalogue& Get() {
        static Catalogue shipped;
        return shipped;
    }
    ordered_json Document(const std::string& map) const {
        std::ifstream in(kShippedData / "maps" / (map + ".json"));
        // A missing file fails the test but still yields an empty object, so the caller has
        // something to hand on. The false argument below turns off exceptions for malformed text.
        if (!in) ADD_FAILURE() << "no map file maps/" << map << ".json";
        return in ? ordered_json::parse(in, nullptr, false) : ordered_json::object();
    }
    // The round trip through text turns the ordered document into a plain nlohmann::json, which
    // sorts object keys, so the order of members is not kept.
    AssetHandle Handle(const std::string& map, const ordered_json& document) const {
        return AssetHandle::Make("maps/" + map, "maps/" + map + ".json",
                                 nlohmann::json::parse(document.dump()));
    }
};

// Every shipped map reads cleanly against the shipped catalogues; what a map must hold is checked
// by the reader itself, and the tests below use the fixture map.
TEST(MapDataTest, EveryShippedMapReadsCleanly) {
    Catalogue& shipped = Catalogue::Get();
    for (const char* name : kMaps) {
        SCOPED_TRACE(name);
        AssetErrors errors;
        auto map = MapData::Parse(shipped.Handle(name, shipped.Document(name)), shipped.catalogue, errors);
        EXPECT_TRUE(map) << errors.Report();
        // A map that reads but leaves a warning fails too; the returned map alone would not show
        // it.
        EXPECT_TRUE(errors.Warnings().empty()) << errors.Report();
    }
}

TEST(MapDataTest, TheFixtureMapReadsIntoWhatTheGameUses) {
    MapFixture fixture;
    auto map = fixture.Read();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->name, "Loft");
    EXPECT_EQ(map->file, "maps/loft.json");
    ASSERT_EQ(map->props.size(), 4u);
    // Configs are compared by address: the map has to point at the fixture's own entry, not at an
    // equal copy.
    EXPECT_EQ(map->props[3].propConfig, fixture.props.Find("Box")) << "a box standing on the low prop";
    EXPECT_EQ(map->props[3].yaw, 30.f);
    EXPECT_EQ(map->hideRegions[0].regionConfig, fixture.regions.Find("Lounge"));
    EXPECT_EQ(map->cantHideRegion, fixture.regions.Find("Nowhere"));
    ASSERT_EQ(map->botSpawns.size(), 2u);
    EXPECT_EQ(map->botSpawns[1].yaw, 180.f);
    EXPECT_EQ(map->tutorialHideRegion, 1) << "\"Loft corner\", by its place in the list";
    EXPECT_EQ(map->tutorialLine.paths.size(), 3u);
    EXPECT_EQ(map->trampolines[0].size, MapTrampoline{}.size) << "the pad's default size";
    // What the floors cover: the porch's far edge, the slabs' undersides, the loft's top.
    EXPECT_EQ(map->boundsMin, Vec3(-5.f, -0.2f, -9.f));
    EXPECT_EQ(map->boundsMax, Vec3(5.f, 1.2f, 5.f));
    // An empty result becomes -1, so a miss fails the comparison instead of reading an empty
    // optional. The first probe starts at 1.3, above the loft's top at 1.2; the second starts at
    // 1.0, below that top, and has to find the ground at 0.
    EXPECT_NEAR(map->SurfaceBelow(Vec3(-3.f, 1.3f, 3.f)).value_or(-1.f), 1.2f, 1e-3f) << "on the loft";
    EXPECT_NEAR(map->SurfaceBelow(Vec3(-3.f, 1.f, 3.f), 0.f).value_or(-1.f), 0.f, 1e-3f)
        << "under it: the ground";
    EXPECT_FALSE(map->SurfaceBelow(Vec3(20.f, 0.f, 0.f)));
}

TEST(MapDataTest, FittingPropsListEachPropOnceInFirstSeenOrder) {
    MapFixture fixture;
    auto map = fixture.Read();
    ASSERT_TRUE(map);
    // Turns the pointers into names so that a mismatch prints readable text. ElementsAre then
    // checks order and count together, so a prop listed twice fails.
    auto names = [](const std::vector<const PropConfig*>& props) {
        std::vector<std::string> out;
        for (const PropConfig* prop : props) out.push_back(prop->name);
        return out;
    };
    EXPECT_THAT(names(map->FittingProps()), ElementsAre("Box", "Tall", "Lamp", "Low", "Stool", "Plant"));
    // Leaving out the tutorial region drops only "Low": the other five are still offered by the
    // remaining regions and keep their order.
    EXPECT_THAT(names(map->FittingProps(MapData::TutorialRegion::LeftOut)),
                ElementsAre("Box", "Tall", "Lamp", "Stool", "Plant"));
}

// "/geometry/{Back wall}/size" -> "/geometry/12/size": pieces are named by their "name".
std::string Resolve(std::string pointer, const ordered_json& document) {
    const size_t open = pointer.find('{');
    if (open == std::string::npos) return pointer;
    const size_t close = pointer.find('}', open);
    const std::string name = pointer.substr(open + 1, close - open - 1);
    const ordered_json& pieces = document["geometry"];
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].value("name", "") == name)
            return pointer.replace(open, close - open + 1, std::to_string(i));
    ADD_FAILURE() << "no piece called " << name;
    return pointer;
}

// One fault in a copy of the fixture map, and the one line that names it.
// What the bots' navigation mesh would refuse for its size stops the map at read time: a floor
// too large by itself at that floor, a map whose pieces together are too wide as a whole.
TEST(MapDataTest, WhatTheNavigationMeshWouldRefuseIsRefusedAtTheFloor) {
    // One added floor and the outcome it must have. An empty pointer together with a message means
    // the error is reported for the map as a whole, not for one piece.
    struct Case {
        ordered_json piece;  // added to the fixture's geometry
        std::string pointer;
        std::string message;  // how the line starts; empty: the map reads
    };
    const auto floor = [](const char* name, Vec3 position, float side) {
        return ordered_json{{"kind", "floor"},
                            {"name", name},
                            {"position", {position.x, position.y, position.z}},
                            {"size", {side, 0.2, side}},
                            {"colour", "#aaaaaa"}};
    };
    // The fixture has eight pieces, so the added one gets index 8. 2000 m at 0.10 m a cell is
    // 20000 cells a side, too many for one floor. The far pad is only 2 m wide but reaches x = 501
    // while the fixture's floors start at x = -5, so the map spans about 506 m and no single floor
    // is to blame. Both fields lie 1 m below the ground floor, clear of the rule against floors
    // overlapping at the same height.
    const Case cases[] = {
        {floor("Field", Vec3(0.f, -1.f, 0.f), 2000.f), "/geometry/8/size",
         "the floor \"Field\" spans 2000.00 x 2000.00 m, more than the bots' navigation mesh covers: "
         "20000 x 20000 cells of 0.10 m"},
        {floor("Far pad", Vec3(500.f, 0.f, 500.f), 2.f), "", "the map's pieces span "},
        {floor("Field", Vec3(0.f, -1.f, 0.f), 400.f), "", ""},
    };
    MapFixture fixture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece.dump());
        ordered_json document = MapFixture::Document();
        document["geometry"].push_back(c.piece);
        AssetErrors errors;
        const bool read = MapData::Parse(MapFixture::Handle(document), fixture.catalogue, errors) != nullptr;
        if (c.message.empty()) {
            EXPECT_TRUE(read) << errors.Report();
            continue;
        }
        EXPECT_FALSE(read);
        ASSERT_EQ(errors.Errors().size(), 1u) << errors.Report();
        // Only the start is compared, because a row may give just the beginning of its message.
        EXPECT_THAT(errors.Errors()[0],
                    ::testing::StartsWith(AssetErrors::FormatLine("maps/loft.json", c.pointer, c.message)));
    }
}

TEST(MapDataTest, EachFaultOfABrokenCopyGivesOneLineWithFileAndPointer) {
    // Each row breaks the map in one place, but the change and the error can sit at different
    // pointers: a moved trampoline destination is reported at /tutorialHideRegion, and a removed
    // member at its parent.
    struct Case {
        std::string pointer;  // what is changed in the copy; {Name} stands for a piece's index
        ordered_json value;   // null removes it
        std::string errorPointer;
        std::string message;
    };
    // Brace lists turn into JSON by shape: {40, 0, 0} becomes an array, a list of key and value
    // pairs an object. The figures in the messages follow from the change. The Box put at 1.5 over
    // a top at 1.70 sinks 0.20 m. The opening moved to 4.8 is 1 m wide and so ends at 5.30, past
    // the wall's half length of 5. Three steps of 0.40 m climb 1.2 m, so the 0.30 m limit needs at
    // least four.
    const Case cases[] = {
        {"/props/0/prop", "Boxx", "/props/0/prop",
         "unknown prop \"Boxx\"; props are named in config/props.json"},
        {"/hideRegions/2/region", "Hal", "/hideRegions/2/region",
         "unknown region kind \"Hal\"; kinds are named in config/regions.json"},
        {"/cantHideRegion/region", "Nowher", "/cantHideRegion/region",
         "unknown region kind \"Nowher\"; kinds are named in config/regions.json"},
        {"/botSpawns", ordered_json::array(), "/botSpawns", "expected at least one bot spawn, got none"},
        {"/trampolines", ordered_json::array({{{"position", {3, 0, 3.5}}}}), "/trampolines/0",
         "missing member \"destination\""},
        {"/playerSpawn/position",
         {40, 0, 0},
         "/playerSpawn/position",
         "(40, 0, 0) has no floor under it: it lies outside the map"},
        {"/starSpawns/1", {0, 4, 1}, "/starSpawns/1", "(0, 4, 1) is 4.00 m above the floor under it"},
        {"/patrolPoints", ordered_json::array({{-2, 0, -1}}), "/patrolPoints",
         "expected at least 2 patrol points (the hunter walks a loop), got 1"},
        {"/props/0/position",
         {2, 0.5, -2},
         "/props/0/position",
         "the Box floats 0.50 m above what is under it (at 0.00)"},
        {"/props/0/position",
         {2, -0.1, -2},
         "/props/0/position",
         "the Box sinks 0.10 m into what is under it (its top is at 0.00)"},
        {"/props/3/position/1", 1.5, "/props/3/position",
         "the Box sinks 0.20 m into what is under it (its top is at 1.70)"},
        {"/door/openRot", nullptr, "/door", "missing member \"openRot\""},
        {"/door/position",
         {-3, 0, -5},
         "/door/position",
         "the closed door at (-3, 0, -5) stands in no wall opening"},
        {"/hideRegions/2/name", "Lounge", "/hideRegions/2/name",
         "another hide region is already called \"Lounge\""},
        {"/hideRegions/0/position/1", 0.6, "/hideRegions/0/position",
         "the region \"Lounge\" starts 0.60 m above the floor: a hider standing there is not inside it"},
        {"/propLayer", "Props", "/propLayer",
         "expected a layer of the game (\"Prop\", \"Obstacle\", \"Default\" ...), got \"Props\""},
        {"/props/1/position", {2.3, 0, -2}, "/props/1/position", "the Tall cuts into the Box at /props/0"},
        {"/props/1/position",
         {4.8, 0, -2},
         "/props/1/position",
         "the Tall cuts into the wall \"Right wall\""},
        {"/botSpawns/0/position",
         {2, 0, -2},
         "/botSpawns/0/position",
         "(2, 0, -2) is inside the Box at /props/0"},
        {"/hideRegions",
         ordered_json::array(
             {{{"name", "Nook"}, {"region", "Loft"}, {"position", {2.5, 0, -2}}, {"size", {4, 2, 3}}},
              {{"name", "Loft corner"},
               {"region", "Loft"},
               {"position", {-3, 1.2, 3}},
               {"size", {4, 2, 4}}}}),
         "/botSpawns", "2 bots and the player need 3 different fitting props; the hide regions offer 2"},
        {"/geometry/{Back wall}/openings/0/at", 4.8, "/geometry/{Back wall}/openings/0",
         "expected an opening within the wall's 10.00 m, got 4.30 .. 5.30 from its centre"},
        {"/geometry/{Porch}/position/2", -6, "/geometry/{Porch}/position",
         "overlaps the floor \"Ground floor\" at the same height: their tops would flicker; raise one a "
         "little"},
        {"/geometry/{Loft stairs}/to",
         {-1, 3, 3},
         "/geometry/{Loft stairs}/to",
         "expected stairs no steeper than the bots climb (40 degrees), got 50 degrees"},
        {"/geometry/{Loft stairs}/steps", 3, "/geometry/{Loft stairs}/steps",
         "expected steps no higher than the bots climb (0.30 m), got 0.40 m a step"},
        {"/trampolines/0/destination",
         {3, 0, 0},
         "/tutorialHideRegion",
         "no trampoline lands in the region \"Loft corner\": the first level checks the player's place after "
         "a "
         "landing"},
        {"/trampolines/1/destination",
         {-3.2, 0, -3.3},
         "/trampolines/1/destination",
         "the landing (-3.2, 0, -3.3) is on the pad itself: a character would jump again and again"},
        {"/tutorialLine/paths/0",
         {0, 0.05, -1},
         "/tutorialLine/paths/0",
         "expected the guide path to start in the region \"Loft corner\" (it runs from the goal back to the "
         "player), got (0, 0.05, -1)"},
        {"/tutorialHideRegion", "Loft", "/tutorialHideRegion",
         "expected the name of one of the hide regions, got \"Loft\""},
    };
    MapFixture fixture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        ordered_json document = MapFixture::Document();
        const ordered_json::json_pointer at(Resolve(c.pointer, document));
        if (c.value.is_null()) {
            // Erasing by key works on object members only; a row that removes a list element this
            // way would make the library throw.
            document[at.parent_pointer()].erase(at.back());
        } else {
            document[at] = c.value;
        }
        AssetErrors errors;
        // Exactly one line is allowed, so a fault that sets off a second complaint fails the row.
        // The error pointer is resolved against the changed copy, so a row must leave the names of
        // the pieces it refers to alone.
        EXPECT_FALSE(MapData::Parse(MapFixture::Handle(document), fixture.catalogue, errors));
        EXPECT_THAT(errors.Errors(), ElementsAre(AssetErrors::FormatLine(
                                         "maps/loft.json", Resolve(c.errorPointer, document), c.message)));
    }
}

}  // namespace

#include "game/match/MapData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/ModelLibrary.h"
#include "game/core/ConfigLoader.h"
#include "game/core/ConfigManager.h"
#include "game/core/RegionConfig.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using ::testing::ElementsAre;

const fs::path kShippedData = HS_SOURCE_DIR "/assets";
const char* const kMaps[] = {"tutorial", "house", "office", "warehouse"};

// The shipped catalogues, read once: every test checks maps against them.
struct Catalogue {
    AssetDatabase database{kShippedData};
    GameConfig game;
    SoundConfig sound;
    ModelLibrary models{kShippedData};
    MapCatalogue catalogue;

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
        if (!in) ADD_FAILURE() << "no map file maps/" << map << ".json";
        return in ? ordered_json::parse(in, nullptr, false) : ordered_json::object();
    }
    AssetHandle Handle(const std::string& map, const ordered_json& document) const {
        return AssetHandle::Make("maps/" + map, "maps/" + map + ".json",
                                 nlohmann::json::parse(document.dump()));
    }
};

TEST(MapDataTest, ShippedMapsParseCleanlyAndHoldWhatAMatchNeeds) {
    Catalogue& shipped = Catalogue::Get();
    for (const char* name : kMaps) {
        SCOPED_TRACE(name);
        AssetErrors errors;
        auto map = MapData::Parse(shipped.Handle(name, shipped.Document(name)), shipped.catalogue, errors);
        ASSERT_TRUE(map) << errors.Report();
        EXPECT_TRUE(errors.Warnings().empty()) << errors.Report();

        std::set<const RegionConfig*> kinds;
        for (const MapHideRegion& region : map->hideRegions) kinds.insert(region.regionConfig);
        EXPECT_GE(map->hideRegions.size(), 6u);
        EXPECT_GE(kinds.size(), 3u);
        EXPECT_GE(map->props.size(), 20u);
        EXPECT_EQ(map->botSpawns.size(), 5u);
        EXPECT_GE(map->starSpawns.size(), 5u);
        EXPECT_GE(map->patrolPoints.size(), 4u);
        // One different prop for the player and each bot, also in the collect mode.
        EXPECT_GE(map->FittingProps().size(), map->botSpawns.size() + 1);
        EXPECT_EQ(map->isTutorialMap, std::string(name) == "tutorial");
        if (map->isTutorialMap) {
            ASSERT_GE(map->tutorialHideRegion, 0);
            EXPECT_FALSE(map->trampolines.empty());
            EXPECT_GE(map->tutorialLine.paths.size(), 3u);
        }
    }
}

TEST(MapDataTest, FittingPropsListEachPropOnceInFirstSeenOrder) {
    Catalogue& shipped = Catalogue::Get();
    AssetErrors errors;
    auto map = MapData::Parse(shipped.Handle("house", shipped.Document("house")), shipped.catalogue, errors);
    ASSERT_TRUE(map) << errors.Report();
    const std::vector<const PropConfig*> props = map->FittingProps();
    std::vector<const PropConfig*> expected;
    for (const MapHideRegion& region : map->hideRegions)
        for (const PropConfig* prop : region.regionConfig->fitProps)
            if (std::find(expected.begin(), expected.end(), prop) == expected.end()) expected.push_back(prop);
    EXPECT_EQ(props, expected);
    EXPECT_EQ(std::set<const PropConfig*>(props.begin(), props.end()).size(), props.size());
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

// One fault in a copy of a shipped map, and the one line that names it.
TEST(MapDataTest, EachFaultOfABrokenCopyGivesOneLineWithFileAndPointer) {
    struct Case {
        const char* map;
        std::string pointer;  // what is changed in the copy; {Name} stands for a piece's index
        ordered_json value;   // null removes it
        std::string errorPointer;
        std::string message;
    };
    const Case cases[] = {
        {"house", "/props/0/prop", "Sofaa", "/props/0/prop",
         "unknown prop \"Sofaa\"; props are named in config/props.json"},
        {"house", "/hideRegions/2/region", "Kitchn", "/hideRegions/2/region",
         "unknown region kind \"Kitchn\"; kinds are named in config/regions.json"},
        {"house", "/cantHideRegion/region", "Nowhere", "/cantHideRegion/region",
         "unknown region kind \"Nowhere\"; kinds are named in config/regions.json"},
        {"house", "/botSpawns", ordered_json::array(), "/botSpawns",
         "expected at least one bot spawn, got none"},
        {"house", "/trampolines", ordered_json::array({{{"position", {-8.3, -0.12, 4.5}}}}), "/trampolines/0",
         "missing member \"destination\""},
        {"house",
         "/playerSpawn/position",
         {40, 0, 0},
         "/playerSpawn/position",
         "(40, 0, 0) has no floor under it: it lies outside the map"},
        {"house",
         "/starSpawns/1",
         {3.3, 4, -4.3},
         "/starSpawns/1",
         "(3.3, 4, -4.3) is 4.00 m above the floor under it"},
        {"house", "/patrolPoints", ordered_json::array({{-2.6, 0, -4.5}}), "/patrolPoints",
         "expected at least 2 patrol points (the hunter walks a loop), got 1"},
        {"house",
         "/props/0/position",
         {-2.6, 0.5, -7.65},
         "/props/0/position",
         "the Sofa floats 0.50 m above what is under it (at 0.00)"},
        {"house",
         "/props/0/position",
         {-2.6, -0.1, -7.65},
         "/props/0/position",
         "the Sofa sinks 0.10 m into what is under it (its top is at 0.00)"},
        {"house", "/door/openRot", nullptr, "/door", "missing member \"openRot\""},
        {"house",
         "/door/position",
         {-3, 0, -5.55},
         "/door/position",
         "the closed door at (-3, 0, -5.55) stands in no wall opening"},
        {"house", "/hideRegions/1/name", "Lounge", "/hideRegions/1/name",
         "another hide region is already called \"Lounge\""},
        {"house", "/hideRegions/0/position/1", 0.6, "/hideRegions/0/position",
         "the region \"Lounge\" starts 0.60 m above the floor: a hider standing there is not inside it"},
        {"house", "/propLayer", "Props", "/propLayer",
         "expected a layer of the game (\"Prop\", \"Obstacle\", \"Default\" ...), got \"Props\""},
        {"house",
         "/props/1/position",
         {-2.9, 0, -7.4},
         "/props/1/position",
         "the Armchair cuts into the Sofa at /props/0"},
        {"house",
         "/botSpawns/0/position",
         {-2.6, 0, -7.65},
         "/botSpawns/0/position",
         "(-2.6, 0, -7.65) is inside the Sofa at /props/0"},
        {"house", "/hideRegions",
         ordered_json::array({{{"name", "Bathroom"},
                               {"region", "Bathroom"},
                               {"position", {3.5, 0, 5.5}},
                               {"size", {4.8, 2, 6.8}}}}),
         "/botSpawns", "5 bots and the player need 6 different fitting props; the hide regions offer 5"},
        {"house", "/geometry/{Back wall}/openings/0/at", 6, "/geometry/{Back wall}/openings/0",
         "expected an opening within the wall's 12.20 m, got 5.20 .. 6.80 from its centre"},
        {"house", "/geometry/{Kitchen floor}/position/0", 2.5, "/geometry/{Kitchen floor}/position",
         "overlaps the floor \"Living room floor\" at the same height: their tops would flicker; raise one a "
         "little"},
        {"tutorial",
         "/geometry/{Loft stairs}/to",
         {0, 3.5, -3.8},
         "/geometry/{Loft stairs}/to",
         "expected stairs no steeper than the bots climb (40 degrees), got 48 degrees"},
        {"tutorial",
         "/trampolines/0/destination",
         {2.8, 0, -1.0},
         "/tutorialHideRegion",
         "no trampoline lands in the region \"Reading loft\": the first level checks the player's place "
         "after a "
         "landing"},
        {"warehouse",
         "/trampolines/0/destination",
         {-6.1, 0, 5.3},
         "/trampolines/0/destination",
         "the landing (-6.1, 0, 5.3) is on the pad itself: a character would jump again and again"},
        {"tutorial",
         "/tutorialLine/paths/0",
         {0, 0.05, 4},
         "/tutorialLine/paths/0",
         "expected the guide path to start in the region \"Reading loft\" (it runs from the goal back to the "
         "player), got (0, 0.05, 4)"},
        {"tutorial", "/tutorialHideRegion", "Loft", "/tutorialHideRegion",
         "expected the name of one of the hide regions, got \"Loft\""},
    };
    Catalogue& shipped = Catalogue::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + c.pointer);
        ordered_json document = shipped.Document(c.map);
        const ordered_json::json_pointer at(Resolve(c.pointer, document));
        if (c.value.is_null()) {
            document[at.parent_pointer()].erase(at.back());
        } else {
            document[at] = c.value;
        }
        AssetErrors errors;
        EXPECT_FALSE(MapData::Parse(shipped.Handle(c.map, document), shipped.catalogue, errors));
        const std::string file = std::string("maps/") + c.map + ".json";
        EXPECT_THAT(errors.Errors(),
                    ElementsAre(AssetErrors::FormatLine(file, Resolve(c.errorPointer, document), c.message)));
    }
}

}  // namespace

/*
 * Checks how a level number picks a map from the catalogue, and how one map config loads, shares,
 * cancels and releases its template. The lookup is compared with fixed rows and with a plain walk
 * over the maps. The loading tests usually hand the config a template, ask for the map and then
 * step the engine, because a load or a failure arrives on a later frame; only a map that is
 * already loaded completes at once. The fixture counts completions and collects failure texts, so
 * a callback that is lost or runs twice shows up.
 */
#include "game/core/MapConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "game/core/MapConfigGroup.h"
#include "game/match/MapTemplate.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Builds a catalogue in which each map lasts the given number of levels. The size is read before
// the push, so the names count up from map0.
MapConfigGroup GroupOf(std::initializer_list<int32_t> intervals) {
    MapConfigGroup group;
    for (int32_t interval : intervals) {
        auto map = std::make_unique<MapConfig>();
        map->mapName = "map" + std::to_string(group.mapConfigs.size());
        map->nextMapInterval = interval;
        group.mapConfigs.push_back(std::move(map));
    }
    return group;
}

// The walk exactly as the level rule states it, one map at a time.
std::pair<size_t, int32_t> WalkedMapOf(const MapConfigGroup& group, int32_t lv) {
    int32_t totalPrev = 0;
    int64_t index = -1;
    if (lv >= 1) {
        int64_t sum = 0;
        index = 0;
        while (true) {
            // After the last map the walk goes on from the second one, so at least two maps are
            // needed. With {3, 5, 5} and level 14 the sums 3, 8 and 13 fall short, index 3 becomes
            // 1, and the sum 18 covers the level with totalPrev at 13.
            if (index >= static_cast<int64_t>(group.mapConfigs.size())) index = 1;
            sum += group.mapConfigs[static_cast<size_t>(index)]->nextMapInterval;
            if (sum >= lv) break;
            totalPrev = static_cast<int32_t>(sum);
            ++index;
        }
    }
    // A level below 1 skips the walk and leaves index at -1, which the clamp turns into the first
    // map.
    return {
        static_cast<size_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(group.mapConfigs.size()) - 1)),
        totalPrev};
}

// A pointer that is not in the group, null included, gives SIZE_MAX, which equals no valid index.
size_t IndexOf(const MapConfigGroup& group, const MapConfig* map) {
    for (size_t i = 0; i < group.mapConfigs.size(); ++i)
        if (group.mapConfigs[i].get() == map) return i;
    return SIZE_MAX;
}

TEST(MapConfigGroupTest, LevelsWalkTheMapsAndWrapToTheSecond) {
    const MapConfigGroup group = GroupOf({3, 5, 5});
    struct Case {
        int32_t lv;
        size_t map;
        int32_t totalPrevMapLv;
    };
    // The first map takes levels 1 to 3, then cycles of 10 levels follow. Level 1,000,003 is the
    // 1,000,000th after the first map and so ends a cycle: it falls on map 2, with 1,000,003 - 5 =
    // 999,998 levels before that run.
    const Case cases[] = {
        {-4, 0, 0},
        {0, 0, 0},
        {1, 0, 0},
        {3, 0, 0},
        {4, 1, 3},
        {8, 1, 3},
        {9, 2, 8},
        {13, 2, 8},
        {14, 1, 13},
        {18, 1, 13},
        {23, 2, 18},
        {24, 1, 23},
        {1'000'003, 2, 999'998},
    };
    for (const Case& c : cases) {
        const auto [map, totalPrev] = group.GetMapConfig(c.lv);
        EXPECT_EQ(IndexOf(group, map), c.map) << "level " << c.lv;
        EXPECT_EQ(totalPrev, c.totalPrevMapLv) << "level " << c.lv;
    }
}

TEST(MapConfigGroupTest, SkippingWholeCyclesMatchesTheStepByStepWalk) {
    // The longest cycle here is 7 + 1 + 4 = 12 levels, so 120 levels take each group through
    // several wraps.
    for (const auto& group : {GroupOf({3, 5, 5}), GroupOf({1, 1}), GroupOf({2, 7, 1, 4}), GroupOf({6, 3})}) {
        for (int32_t lv = -2; lv <= 120; ++lv) {
            const auto [map, totalPrev] = group.GetMapConfig(lv);
            const auto [walkedMap, walkedPrev] = WalkedMapOf(group, lv);
            ASSERT_EQ(IndexOf(group, map), walkedMap) << "level " << lv;
            ASSERT_EQ(totalPrev, walkedPrev) << "level " << lv;
        }
    }
}

TEST(MapConfigGroupTest, ASingleMapRepeatsAndAnEmptyCatalogueAnswersNothing) {
    const MapConfigGroup single = GroupOf({4});
    // With no second map to wrap to, the runs are 1 to 4, 5 to 8 and 9 to 12, so level 10 has 8
    // levels before its run.
    const auto [map, totalPrev] = single.GetMapConfig(10);
    EXPECT_EQ(map, single.mapConfigs[0].get());
    EXPECT_EQ(totalPrev, 8);

    LogCapture log;
    EXPECT_EQ(MapConfigGroup().GetMapConfig(3).mapConfig, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

class MapConfigTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base has to run first, because the asset system is added to the engine it sets up.
        EngineFixture::SetUp();
        database = &engine->AddSystem(std::make_unique<AssetSystem>(fs::temp_directory_path()))->database();
        map.mapRef = "maps/house";
        map.mapName = "House";
    }

    // What the data load hands a map: its checked template (empty data is enough to hand out).
    std::shared_ptr<const MapTemplate> house =
        std::make_shared<const MapTemplate>(std::make_shared<const MapData>(), nullptr);
    AssetDatabase* database = nullptr;
    MapConfig map;
    int completions = 0;
    std::vector<std::string> failures;
    MapConfig::Completion Done() {
        return [this] { ++completions; };
    }
    MapConfig::Failure Failed() {
        return [this](const std::string& error) { failures.push_back(error); };
    }
};

TEST_F(MapConfigTest, LoadsTheDataLoadsTemplateOnALaterFrameAndReleases) {
    map.SetTemplate(house);
    // Even with the template at hand, the completion does not run inside this call.
    map.LoadMap(Done(), Failed());
    EXPECT_FALSE(map.IsLoaded());
    EXPECT_TRUE(map.IsLoading());
    EXPECT_EQ(map.GetMap(), nullptr);
    EXPECT_EQ(completions, 0);

    Step();
    ASSERT_TRUE(map.IsLoaded());
    EXPECT_EQ(map.GetMap(), house.get()) << "the template read with the data, not a new read";
    EXPECT_EQ(completions, 1);

    map.LoadMap(Done());  // already loaded: at once
    EXPECT_EQ(completions, 2);
    // Nothing is queued for a map that is already loaded.
    EXPECT_EQ(database->PendingCount(), 0u);

    map.ReleaseMap();
    EXPECT_FALSE(map.IsLoaded());
    EXPECT_EQ(map.GetMap(), nullptr);
    EXPECT_TRUE(map.HasTemplate()) << "released, still there to load again";
    LogCapture log;
    map.ReleaseMap();  // not loaded: nothing to give back
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_TRUE(failures.empty());
}

TEST_F(MapConfigTest, AMapTheDataLoadDidNotReadFailsToLoadAndSaysWhy) {
    LogCapture log;
    // No template was set. The failure text names the map by mapRef, while the log line uses
    // mapName.
    map.LoadMap(Done(), Failed());
    EXPECT_TRUE(failures.empty()) << "a failure arrives as a load does";
    Step();
    EXPECT_FALSE(map.IsLoaded());
    EXPECT_FALSE(map.IsLoading());
    EXPECT_EQ(completions, 0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0],
              "maps/house: not read with the designer data (a map of the catalogue is read at start-up)");
    EXPECT_TRUE(log.Contains("map \"House\" was not loaded"));

    // A later try can still succeed.
    map.SetTemplate(house);
    map.LoadMap(Done());
    Step();
    EXPECT_TRUE(map.IsLoaded());
    EXPECT_EQ(completions, 1);
}

TEST_F(MapConfigTest, RequestsWhileLoadingShareOneLoad) {
    map.SetTemplate(house);
    map.LoadMap(Done());
    map.LoadMap(Done());
    // One pending request serves both callers, yet each completion still has to run.
    EXPECT_EQ(database->PendingCount(), 1u);
    Step();
    EXPECT_EQ(completions, 2);
}

TEST_F(MapConfigTest, ReleasingALoadOnItsWayCancelsIt) {
    // The game moved to another map before this one arrived: it must not turn up loaded, nor run
    // the completion that would report the other map as ready.
    map.SetTemplate(house);
    map.LoadMap(Done(), Failed());
    map.ReleaseMap();
    EXPECT_FALSE(map.IsLoading());
    // Steps past the frame in which the load would have arrived.
    Step();
    EXPECT_FALSE(map.IsLoaded());
    EXPECT_EQ(completions, 0);

    // Asked for again before the load arrives, it is wanted after all.
    map.LoadMap(Done());
    map.ReleaseMap();
    map.LoadMap(Done());
    Step();
    EXPECT_TRUE(map.IsLoaded());
    // The release dropped the first of these two completions, so the count is 1 and not 2.
    EXPECT_EQ(completions, 1);
}

TEST_F(MapConfigTest, AConfigGoneBeforeItsLoadArrivesIsForgotten) {
    auto doomed = std::make_unique<MapConfig>();
    doomed->SetTemplate(house);
    doomed->LoadMap(Done());
    // The request is still on its way when its config is deleted, so its arrival must not touch
    // the config any more.
    doomed.reset();
    Step();
    EXPECT_EQ(completions, 0);
}

}  // namespace

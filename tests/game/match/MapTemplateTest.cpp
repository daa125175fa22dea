/*
 * Follows map templates from the data files to placed scenes: the catalogue load gives each map
 * config a template, LoadMap followed by a step makes it available through GetMap, and Place
 * builds the scene objects and the navigation mesh from it. The tests work on a temporary copy of
 * the shipped data, so they can break or delete files. The configuration must be loaded before the
 * templates, since the maps to read come from it.
 */
#include "game/match/MapTemplate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavWorld.h"
#include "game/core/ConfigManager.h"
#include "game/core/MapConfig.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

const fs::path kShippedData = HS_SOURCE_DIR "/assets";

// A copy of the shipped data on an engine with the game's world systems.
class MapTemplateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data = temp.Copy(kShippedData, "data");
        App::AddWorldSystems(*engine, data, false);
    }
    AssetDatabase& Database() { return AssetSystem::Database(); }
    MapConfig& MapNamed(const std::string& mapRef) {
        for (const auto& map : Singleton<ConfigManager>::Instance()->gameCfg.mapCfgGroup.mapConfigs)
            if (map->mapRef == mapRef) return *map;
        // An unknown name fails the test and falls back to the first map, so that there is a
        // reference to return; this needs a catalogue that is not empty.
        ADD_FAILURE() << "no map " << mapRef << " in the catalogue";
        return *Singleton<ConfigManager>::Instance()->gameCfg.mapCfgGroup.mapConfigs.front();
    }

    TempFolder temp{"map-template"};
    fs::path data;
};

// What the start and check-assets run: every map of the loaded catalogue, each problem under its
// own file, and a template for each map that reads cleanly.
TEST_F(MapTemplateTest, TheCatalogueIsReadIntoOneTemplatePerMap) {
    AssetErrors errors;
    EXPECT_TRUE(MapTemplate::LoadCatalogue(Database(), errors)) << "nothing to read before the configuration";
    ASSERT_TRUE(Singleton<ConfigManager>::Instance()->Load(Database(), errors)) << errors.Report();
    // Loading the configuration alone gives no templates.
    EXPECT_FALSE(MapNamed("maps/house").HasTemplate());

    EXPECT_TRUE(MapTemplate::LoadCatalogue(Database(), errors)) << errors.Report();
    // The same collector is used again further down. Finding it empty here means that the later
    // errors come from the two files broken below.
    EXPECT_TRUE(errors.Errors().empty() && errors.Warnings().empty()) << errors.Report();
    for (const auto& map : Singleton<ConfigManager>::Instance()->gameCfg.mapCfgGroup.mapConfigs)
        EXPECT_TRUE(map->HasTemplate()) << map->mapRef;

    // Cut off after the colon, so this file exists but does not parse, while the next one is
    // removed: one load covers both kinds of failure.
    temp.Write("data/maps/warehouse.json", "{\"name\": ");
    fs::remove(data / "maps/office.json");
    EXPECT_FALSE(MapTemplate::LoadCatalogue(Database(), errors));
    EXPECT_THAT(errors.Errors(),
                ElementsAre(Database().DisplayPath("maps/office.json") + ": file not found",
                            ::testing::StartsWith(Database().DisplayPath("maps/warehouse.json") + ":")));
    // A map that fails to read loses the template it had from the earlier load, while the house
    // still has one.
    EXPECT_FALSE(MapNamed("maps/office").HasTemplate());
    EXPECT_FALSE(MapNamed("maps/warehouse").HasTemplate());
    EXPECT_TRUE(MapNamed("maps/house").HasTemplate());
}

TEST_F(MapTemplateTest, LoadingAndPlacingNeverReadTheFileAgain) {
    AssetErrors errors;
    ASSERT_TRUE(App::LoadDesignerData(Database(), errors)) << errors.Report();
    // Removed after the load and before LoadMap, so a read of the file from here on would fail.
    fs::remove(data / "maps/house.json");
    MapConfig& house = MapNamed("maps/house");
    house.LoadMap({});
    Step();
    ASSERT_NE(house.GetMap(), nullptr);

    auto* first = GameObject::Create("First container");
    auto* second = GameObject::Create("Second container");
    const MapBuildResult a = house.GetMap()->Place(first->transform());
    const MapBuildResult b = house.GetMap()->Place(second->transform());
    ASSERT_TRUE(a.ok() && b.ok()) << a.errors.Report() << b.errors.Report();
    EXPECT_NE(a.objects.root.get(), b.objects.root.get());
    EXPECT_EQ(a.objects.realProps.size(), house.GetMap()->data().props.size());
    EXPECT_EQ(b.objects.realProps.size(), a.objects.realProps.size());
    EXPECT_EQ(a.objects.root->transform()->parent(), first->transform());

    // The bots' mesh: built once for a map placed where it stood before, anew elsewhere.
    ASSERT_TRUE(a.navMesh);
    // Both containers stand at the same place, so the second placing gets the very same mesh.
    EXPECT_EQ(b.navMesh, a.navMesh);
    EXPECT_EQ(NavWorld::Get()->sharedNavMesh(), a.navMesh);
    second->transform()->SetPosition(Vec3(50.f, 0.f, 0.f));
    const MapBuildResult moved = house.GetMap()->Place(second->transform());
    EXPECT_TRUE(moved.navMesh && moved.navMesh != a.navMesh);
}

TEST_F(MapTemplateTest, EachDataLoadReadsItsOwnTemplates) {
    AssetErrors errors;
    ASSERT_TRUE(App::LoadDesignerData(Database(), errors)) << errors.Report();
    MapConfig* before = &MapNamed("maps/house");
    before->LoadMap({});
    Step();
    // Kept for its address only: after the second load it is compared but not read through.
    const MapData* first = &before->GetMap()->data();

    ASSERT_TRUE(App::LoadDesignerData(Database(), errors)) << errors.Report();
    MapConfig& after = MapNamed("maps/house");
    after.LoadMap({});
    Step();
    ASSERT_NE(after.GetMap(), nullptr);
    EXPECT_NE(&after.GetMap()->data(), first) << "the new catalogue's maps point at the new catalogue";
    // Looks the prop up by name in the current configuration and compares addresses, so a map
    // still tied to the old props would fail.
    EXPECT_EQ(after.GetMap()->data().props.front().propConfig,
              Singleton<ConfigManager>::Instance()->gameCfg.propConfigGroup.Find(
                  after.GetMap()->data().props.front().propConfig->name));
}

}  // namespace

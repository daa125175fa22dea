/*
 * Builds maps with MapBuilder and checks the resulting scene: named objects, collider layers,
 * trampolines, the guide line and the navigation mesh. Three tests use the fixture map without a
 * mesh and compare built objects with the data they came from; another loads the shipped maps and
 * asks their meshes for paths. The layers and the physics and navigation systems have to be in
 * place before a build, which SetUp sees to, and Build syncs the transforms so that physics can be
 * queried straight away.
 */
#include "game/match/MapBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "game/core/ConfigLoader.h"
#include "game/match/GameLayers.h"
#include "support/EngineFixture.h"
#include "support/MapFixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShippedData = HS_SOURCE_DIR "/assets";

class MapBuilderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Layer names have to be registered before a map is built, since objects are put on layers
        // looked up by name.
        GameLayers::Register();
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        engine->AddSystem(std::make_unique<NavWorld>());
    }

    // The shipped map, read against the shipped catalogues (kept for the whole run).
    static std::shared_ptr<const MapData> Shipped(const std::string& name) {
        // These statics are built on the first call and shared by later ones. Their order matters,
        // since the initialiser of loaded reads database, game and sound.
        static AssetDatabase database(kShippedData);
        static GameConfig game;
        static SoundConfig sound;
        static ModelLibrary models(kShippedData);
        // The lambda runs once and its result is kept, so a failed load fails each test that asks
        // for a map, not just the first.
        static bool loaded = [] {
            AssetErrors errors;
            return ConfigLoader::Load(database, game, sound, errors);
        }();
        EXPECT_TRUE(loaded);
        AssetErrors errors;
        const AssetHandle asset = database.ReadJson("maps/" + name + ".json", errors);
        // A file that can't be read skips the parse and ends as null, and the check below prints
        // the collected errors. That check doesn't stop the test, so callers still have to test
        // the result.
        auto map = asset ? MapData::Parse(asset, MapCatalogue::Of(game, models), errors) : nullptr;
        EXPECT_TRUE(map) << errors.Report();
        return map;
    }

    // Built with the fixture's models unless told otherwise.
    MapBuildResult Build(const MapData& map, MapBuildOptions options = {}, ModelLibrary* library = nullptr) {
        // A null library means the fixture's models; the shipped maps need shippedModels passed
        // in.
        MapBuildResult result = MapBuilder::Build(map, nullptr, library ? *library : fixture.models, options);
        EXPECT_TRUE(result.ok()) << result.errors.Report();
        // No frame runs between a build and the queries, so the new transforms are pushed to
        // physics by hand.
        Physics::SyncTransforms();
        return result;
    }

    static int Layer(std::string_view name) { return LayerMask::NameToLayer(name); }

    MapFixture fixture;
    ModelLibrary shippedModels{kShippedData};
};

TEST_F(MapBuilderTest, MakesTheNamedObjectsTheMatchPlacesThingsAt) {
    auto map = fixture.Read();
    ASSERT_TRUE(map);
    // Nothing in this test asks for a path, so the mesh is left out of the build.
    MapBuildResult built = Build(*map, {.buildNavMesh = false});
    Transform* root = built.objects.root->transform();
    EXPECT_EQ(built.objects.root->name(), map->name);

    ASSERT_EQ(root->Find(MapBuilder::kPlayerSpawn), built.objects.playerSpawn.get());
    EXPECT_EQ(built.objects.playerSpawn->position(), map->playerSpawn.position);
    Transform* bots = root->Find(MapBuilder::kBotSpawns);
    ASSERT_TRUE(bots);
    ASSERT_EQ(bots->childCount(), static_cast<int>(map->botSpawns.size()));
    for (size_t i = 0; i < map->botSpawns.size(); ++i) {
        EXPECT_EQ(bots->GetChild(static_cast<int>(i))->gameObject()->name(),
                  MapBuilder::IndexedName("BotSpawn", i));
        EXPECT_EQ(bots->GetChild(static_cast<int>(i))->position(), map->botSpawns[i].position);
    }
    EXPECT_EQ(root->Find(MapBuilder::kBotHunterSpawn)->position(), map->botHunterSpawn.position);
    EXPECT_EQ(root->Find(MapBuilder::kPlayerHunterSpawn)->position(), map->playerHunterSpawn.position);
    // The camera is compared by direction: the dot product of two unit vectors is 1 when they
    // point the same way.
    const Vec3 towards = glm::normalize(map->overviewVCam.lookAt - map->overviewVCam.position);
    EXPECT_NEAR(glm::dot(root->Find(MapBuilder::kOverviewVCam)->forward(), towards), 1.f, 1e-4f);
    EXPECT_EQ(root->Find("StarSpawns")->childCount(), static_cast<int>(map->starSpawns.size()));
    ASSERT_EQ(built.objects.patrolPoints.size(), map->patrolPoints.size());
    for (size_t i = 0; i < map->patrolPoints.size(); ++i)
        EXPECT_EQ(built.objects.patrolPoints[i]->position(), map->patrolPoints[i]) << "in patrol order";
    EXPECT_TRUE(root->Find(MapBuilder::kCantHideRegion));

    // The door turns about its hinge: closed as placed, its panel solid.
    Transform* door = root->Find(MapBuilder::kDoor);
    ASSERT_EQ(door, built.objects.door.get());
    EXPECT_EQ(door->position(), map->door.position);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_GT(glm::abs(glm::dot(door->localRotation(), Quaternion::Euler(map->door.closeRot))), 0.9999f);
    auto* panel = door->Find(MapBuilder::kDoorPanel)->gameObject()->GetComponent<BoxCollider>();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isTrigger());
}

TEST_F(MapBuilderTest, CollidersSitOnTheLayersTheGameQueries) {
    auto map = fixture.Read();
    ASSERT_TRUE(map);
    MapBuildResult built = Build(*map, {.buildNavMesh = false});

    // Hiding places: triggers on "Hide Region", found by the suspicion check's small sphere at a
    // hider's feet, in data order.
    ASSERT_EQ(built.objects.hideRegions.size(), map->hideRegions.size());
    // With only this layer in the mask, the floor or a prop near the sphere can't add hits, so
    // exactly one result can be demanded below.
    const uint32_t regions = LayerMask::GetMask({GameLayers::HideRegion});
    for (size_t i = 0; i < map->hideRegions.size(); ++i) {
        const MapHideRegion& data = map->hideRegions[i];
        GameObject* go = built.objects.hideRegions[i]->gameObject();
        EXPECT_EQ(go->name(), data.name);
        EXPECT_EQ(go->layer(), Layer(GameLayers::HideRegion));
        ASSERT_TRUE(go->GetComponent<BoxCollider>());
        EXPECT_TRUE(go->GetComponent<BoxCollider>()->isTrigger());
        // The sphere reaches from 0.05 below the region's position to 0.15 above it, so the volume
        // has to start near the floor. A single hit also shows that no other region overlaps
        // there.
        const auto found = Physics::OverlapSphere(data.position + Vec3(0.f, 0.05f, 0.f), 0.1f, regions);
        ASSERT_EQ(found.size(), 1u) << data.name;
        EXPECT_EQ(found[0]->gameObject(), go);
    }
    EXPECT_TRUE(
        Physics::OverlapSphere(map->playerSpawn.position + Vec3(0.f, 3.f, 0.f), 0.1f, regions).empty())
        << "the volumes end above a character's head";

    // Real props: solid, on the map's prop layer, a kinematic body a hunter can throw.
    ASSERT_EQ(built.objects.realProps.size(), map->props.size());
    for (const Ref<Transform>& prop : built.objects.realProps) {
        GameObject* go = prop->gameObject();
        EXPECT_EQ(go->layer(), Layer(map->propLayer)) << go->name();
        ASSERT_TRUE(go->GetComponent<BoxCollider>()) << go->name();
        EXPECT_FALSE(go->GetComponent<BoxCollider>()->isTrigger());
        ASSERT_TRUE(go->GetComponent<Rigidbody>()) << go->name();
        EXPECT_TRUE(go->GetComponent<Rigidbody>()->isKinematic());
    }
    const Vec3 box = map->props[0].position;
    // Cast from 5 above the first prop. The mask leaves the floor out, so a prop without a
    // collider would give no hit instead of the floor behind it.
    auto hit = Physics::Raycast(box + Vec3(0.f, 5.f, 0.f), Vector3::down, 10.f,
                                LayerMask::GetMask({GameLayers::Prop}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform(), built.objects.realProps[0].get());

    // Walls are obstacles, floors are ground: a ray down in the room meets the floor at 0, a ray
    // across the room meets the wall on the far side.
    hit = Physics::Raycast(Vec3(-2.6f, 3.f, -4.f), Vector3::down, 10.f, LayerMask::GetMask({"Default"}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.f, 1e-3f);
    hit = Physics::Raycast(Vec3(0.f, 1.f, -3.f), Vector3::right, 10.f,
                           LayerMask::GetMask({GameLayers::Obstacle}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform()->gameObject()->name(), "Right wall");
}

TEST_F(MapBuilderTest, TrampolinesAndTheGuideLineAreReadyForTheirBehaviours) {
    auto map = fixture.Read();
    ASSERT_TRUE(map);
    MapBuildResult built = Build(*map, {.buildNavMesh = false});
    ASSERT_EQ(built.objects.trampolines.size(), map->trampolines.size());
    GameObject* pad = built.objects.trampolines[0]->gameObject();
    EXPECT_TRUE(pad->CompareTag("Trampoline"));
    ASSERT_TRUE(pad->GetComponent<BoxCollider>());
    EXPECT_TRUE(pad->GetComponent<BoxCollider>()->isTrigger());
    // No mask is given, so other colliders may be in the result too; the pad's trigger is searched
    // for, not expected alone.
    const auto touched = Physics::OverlapSphere(map->trampolines[0].position + Vec3(0.f, 0.5f, 0.f), 0.2f);
    EXPECT_NE(std::find(touched.begin(), touched.end(), pad->GetComponent<BoxCollider>()), touched.end())
        << "a character stepping onto the pad meets the trigger";
    // The destination is a child of the pad but is compared in world space, so the pad's own
    // placement has to be allowed for.
    Transform* destination = built.objects.trampolines[0]->Find(MapBuilder::kDestination);
    ASSERT_TRUE(destination);
    EXPECT_LT(glm::length(destination->position() - map->trampolines[0].destination), 1e-4f);

    ASSERT_TRUE(built.objects.tutorialLine);
    auto* line = built.objects.tutorialLine->gameObject()->GetComponent<LineRenderer>();
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->points.empty()) << "the line is drawn only while a player is attached";
    EXPECT_FLOAT_EQ(line->width, map->tutorialLine.width);
    // Checked before the cast below, which would turn a negative index into a huge one.
    ASSERT_GE(map->tutorialHideRegion, 0);
    EXPECT_EQ(built.objects.hideRegions[static_cast<size_t>(map->tutorialHideRegion)]->gameObject()->name(),
              "Loft corner");

    // Any other map has no guide line.
    nlohmann::ordered_json plain = MapFixture::Document();
    // The two tutorial entries are removed together with the flag, and the result still has to
    // parse as an ordinary map.
    plain["isTutorialMap"] = false;
    plain.erase("tutorialHideRegion");
    plain.erase("tutorialLine");
    AssetErrors errors;
    auto other = MapData::Parse(MapFixture::Handle(plain), fixture.catalogue, errors);
    ASSERT_TRUE(other) << errors.Report();
    EXPECT_FALSE(Build(*other, {.buildNavMesh = false}).objects.tutorialLine);
}

// Every map: a mesh the bots can use, handed to the navigation world. Every hiding place, prop,
// star and patrol point is within the hunter's 5 m reach of it, and every hiding place can be
// walked to from the player's spawn and back (jumps included: the warehouse's mezzanine and the
// tutorial's loft are reached by trampoline).
TEST_F(MapBuilderTest, EveryMapGetsANavigationMeshThatReachesEveryRoom) {
    for (const char* name : {"tutorial", "house", "office", "warehouse"}) {
        SCOPED_TRACE(name);
        auto map = Shipped(name);
        ASSERT_TRUE(map);
        MapBuildResult built = Build(*map, {}, &shippedModels);
        ASSERT_TRUE(built.navMesh) << built.errors.Report();
        // Compared by address: after each of the four builds the navigation world has to hold this
        // very mesh, not the previous map's.
        EXPECT_EQ(NavWorld::Get()->navMesh(), built.navMesh.get());
        const NavMesh& mesh = *built.navMesh;
        // Each trampoline and each navLinks entry adds one link: 3 trampolines and 2 entries would
        // give 5.
        EXPECT_EQ(mesh.offMeshLinks().size(), map->trampolines.size() + map->navLinks.size());

        const int ground = NavAreas::Mask(NavArea::Walkable);
        const Vec3 spawn = map->playerSpawn.position;
        for (const MapHideRegion& region : map->hideRegions) {
            // Snaps to walkable ground only, searching from 0.3 above the region's position, so
            // the paths below start or end on the mesh.
            const auto point = mesh.SamplePosition(region.position + Vec3(0.f, 0.3f, 0.f), 5.f, ground);
            ASSERT_TRUE(point) << region.name;
            // Both directions are asked for, because an off-mesh link can be one-way: getting up
            // by trampoline doesn't prove that there is a way down.
            EXPECT_EQ(mesh.CalculatePath(spawn, point->position).status, NavMeshPathStatus::Complete)
                << region.name;
            EXPECT_EQ(mesh.CalculatePath(point->position, spawn).status, NavMeshPathStatus::Complete)
                << "a bot must get back from " << region.name;
        }
        EXPECT_EQ(mesh.CalculatePath(map->botHunterSpawn.position, spawn).status, NavMeshPathStatus::Complete)
            << "the hunter walks in through the door";
        // Uses the height of the hunter's spawn instead of the prop's own, so a prop placed high
        // up is judged by the ground near that level.
        for (const MapProp& prop : map->props)
            EXPECT_TRUE(mesh.SamplePosition(
                Vec3(prop.position.x, map->botHunterSpawn.position.y, prop.position.z), 5.f, ground))
                << prop.propConfig->name << " at " << prop.position.x << ", " << prop.position.z;
        for (const Vec3& star : map->starSpawns)
            EXPECT_EQ(mesh.CalculatePath(spawn, star).status, NavMeshPathStatus::Complete)
                << "star at " << star.x << ", " << star.y << ", " << star.z;
        // The reach here is 0.5, ten times tighter than for props: patrol points have to lie
        // practically on the mesh.
        for (const Vec3& point : map->patrolPoints)
            EXPECT_TRUE(mesh.SamplePosition(point, 0.5f, ground)) << point.x << ", " << point.z;
    }
}

// Registers twice because the second call must leave each name in its slot; SetUp above also
// registers anew for each test in the process.
TEST(GameLayersTest, RegistersEachNameOnceInItsFixedSlot) {
    GameLayers::Register();
    GameLayers::Register();
    for (const GameLayers::Entry& entry : GameLayers::kLayers) {
        EXPECT_EQ(LayerMask::NameToLayer(entry.name), entry.layer);
        EXPECT_TRUE(GameLayers::IsKnown(entry.name));
    }
    EXPECT_TRUE(GameLayers::IsKnown("Default"));
    EXPECT_FALSE(GameLayers::IsKnown("Props"));
}

}  // namespace

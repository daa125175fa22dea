#pragma once
// Turns a MapData into a scene object hierarchy under one root: renderers for the geometry and
// the props, static colliders for what is solid, trigger volumes for the hiding places and the
// trampolines, named objects for everything the match code places things at, and the bots'
// navigation mesh. The map's behaviours (Map, HideRegion, Door, Trampoline, Star, TutorialLine)
// are added on top of these objects by their own code; the builder only prepares them:
//
//   <name>                      the root (positions below are in its space)
//     Geometry/<piece>          floors and stairs on "Default", walls and blocks on "Obstacle",
//                               a static box collider per solid part; decor is seen only
//     Props/<prop name>         real props on the map's prop layer: model, box collider of its
//                               bounds, kinematic rigid body (a hunter may throw it)
//     HideRegions/<region>      hideRegionContainer: trigger boxes on "Hide Region", in data order
//     CantHideRegion            no volume: it only names the props that fit nowhere
//     PlayerSpawn, BotSpawns/BotSpawn 1.., BotHunterSpawn, PlayerHunterSpawn
//     OverviewVCam              posed as the overview shot (the rig takes its lens from the data)
//     Door/Panel                Door is the hinge, at closeRot; Panel holds the model and a
//                               solid collider, so both turn with the hinge
//     Trampolines/Trampoline 1  tag "Trampoline", a trigger over the pad; child Destination
//     StarSpawns/StarSpawn 1.., PatrolPoints/PatrolPoint 1..
//     TutorialLine              the tutorial map only: an empty line renderer for the guide
//
// Cost: the navigation mesh is most of it (NavMeshBuilder: ~13 ms for a furnished 40 m room); a map
// built again for the next match can be given the mesh built the first time (MapBuildOptions).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetErrors.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshBuilder.h"
#include "game/match/MapData.h"

class GameObject;
class ModelLibrary;
class Transform;

struct MapBuildOptions {
    bool buildNavMesh = true;          // build the mesh and hand it to the NavWorld when there is one
    bool applyLighting = true;         // RenderSettings::Current() takes the map's lighting
    std::shared_ptr<NavMesh> navMesh;  // a mesh built earlier for this map: used instead of a new one
};

// The objects made, for the code that sets the map's behaviours up. Lists are in data order.
struct MapObjects {
    Ref<GameObject> root;
    Ref<Transform> geometry, props, hideRegionContainer, cantHideRegion;
    Ref<Transform> playerSpawn, botHunterSpawn, playerHunterSpawn, overviewVCam, door, tutorialLine;
    std::vector<Ref<Transform>> realProps, hideRegions, botSpawns, trampolines, starSpawns, patrolPoints;
};

struct MapBuildResult {
    MapObjects objects;
    std::shared_ptr<NavMesh> navMesh;  // absent when not asked for or when the build failed
    NavMeshBuildStats navStats;
    AssetErrors errors;  // models that could not be read, a navigation mesh that could not be built
    bool ok() const { return errors.Ok(); }
};

class MapBuilder {
public:
    static constexpr std::string_view kGeometry = "Geometry";
    static constexpr std::string_view kProps = "Props";
    static constexpr std::string_view kHideRegions = "HideRegions";
    static constexpr std::string_view kCantHideRegion = "CantHideRegion";
    static constexpr std::string_view kPlayerSpawn = "PlayerSpawn";
    static constexpr std::string_view kBotSpawns = "BotSpawns";
    static constexpr std::string_view kBotSpawn = "BotSpawn";
    static constexpr std::string_view kBotHunterSpawn = "BotHunterSpawn";
    static constexpr std::string_view kPlayerHunterSpawn = "PlayerHunterSpawn";
    static constexpr std::string_view kOverviewVCam = "OverviewVCam";
    static constexpr std::string_view kDoor = "Door";
    static constexpr std::string_view kDoorPanel = "Panel";
    static constexpr std::string_view kTrampolines = "Trampolines";
    static constexpr std::string_view kTrampoline = "Trampoline";
    static constexpr std::string_view kDestination = "Destination";
    static constexpr std::string_view kStarSpawns = "StarSpawns";
    static constexpr std::string_view kStarSpawn = "StarSpawn";
    static constexpr std::string_view kPatrolPoints = "PatrolPoints";
    static constexpr std::string_view kPatrolPoint = "PatrolPoint";
    static constexpr std::string_view kTutorialLine = "TutorialLine";
    static constexpr std::string_view kTrampolineTag = "Trampoline";  // what the player's movement looks for

    // A new root named after the map under `parent` (the scene's top level when null).
    static MapBuildResult Build(const MapData& map, Transform* parent, ModelLibrary& models,
                                const MapBuildOptions& options = {});
    // Fills an existing root (a map template's builder): the root keeps its name and pose.
    static MapBuildResult BuildInto(GameObject& root, const MapData& map, ModelLibrary& models,
                                    const MapBuildOptions& options = {});

    // The bots' view of the map, in the map's own coordinates moved by `toWorld`: floors,
    // stairs and pads to walk on; walls, blocks and props to keep clear of; a one-way jump per
    // trampoline and per navigation link. The door is left out: it opens.
    static void AddNavInput(const MapData& map, NavMeshBuilder& builder, const Mat4& toWorld = Mat4(1.f));
    // The settings the map's navigation mesh is built with (its agent).
    static NavMeshBuildSettings NavSettings(const MapData& map);
    static NavMeshBuildResult BuildNavMesh(const MapData& map, const Mat4& toWorld = Mat4(1.f));
    static void ApplyLighting(const MapData& map);

    // "BotSpawn 1" for index 0: the names of listed objects count from 1.
    static std::string IndexedName(std::string_view base, size_t index);
};

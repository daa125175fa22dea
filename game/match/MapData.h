#pragma once
// A map as designers write it (assets/maps/<name>.json, loaded by address "maps/<name>"), parsed
// and checked against the prop and hiding-place catalogues. MapBuilder turns it into objects.
//
// Units: metres, degrees; x right, y up, z forward. Every member below is required unless marked
// optional. Positions are world positions; "yaw" turns about y. A box "stands on" its position
// (the centre of its bottom face) and turns about it, except a floor, whose position is the
// centre of its top face: the height one walks at.
//
// {
//   "name": "House",                      the root object's name
//   "notes": "...",                       optional, for the designers; not read
//   "propLayer": "Prop",                  layer of the real props (a layer of GameLayers)
//   "isTutorialMap": false,               optional; the first level's map, with the aids below
//   "lighting": {                         optional, each member optional (engine defaults)
//     "keyLightDirection": [-0.35, -1, 0.55], "keyLightColor": "#fff0d8", "keyLightIntensity": 0.6,
//     "ambientSkyColor": "#8c9ab0", "ambientGroundColor": "#574d47", "backgroundColor": "#9fd3ea" },
//   "navMesh": { "agentRadius": 0.3, "agentHeight": 1.8, "agentMaxClimb": 0.3, "agentMaxSlope": 40 },
//                                         optional, each member optional (these defaults)
//   "geometry": [                         the static world; at least one floor
//     { "kind": "floor", "name": "Kitchen", "position": [3, 0, -4], "size": [5, 0.2, 7],
//       "rotation": [0, 0, 0], "colour": "#d8dde3" },                    rotation optional
//     { "kind": "wall", "name": "Back wall", "position": [0, 0, 9], "size": [12, 2.4, 0.2],
//       "colour": "#f4efe6", "capColour": "#8d7b68",                      capColour optional
//       "openings": [ { "at": -2, "width": 1.2, "height": 2.1, "sill": 0 } ] },
//                   a gap along the wall's length (its local x): "at" from the wall's centre,
//                   "height" optional (to the top), "sill" optional (0; a window sits higher)
//     { "kind": "stairs", "name": "Loft stairs", "from": [3, 0, -6], "to": [0, 1.2, -6],
//       "width": 1.2, "steps": 7, "colour": "#b98a5e" },
//                   from the middle of the bottom step's front edge to the middle of the top
//                   step's back edge; "steps": 0 makes a smooth ramp
//     { "kind": "block", "name": "Island", "position": [...], "size": [...], "colour": "#..." },
//                   a solid obstacle; "shape" optional (box, cylinder, sphere, capsule, cone)
//     { "kind": "block", "name": "Rack", "model": "models/map/shelf_rack", "position": [...],
//       "rotation": [0, 90, 0] },        a model instead of size/colour (solid as its bounds)
//     { "kind": "decor", ... }            as a block, but seen only: no collider, no navigation
//   ],
//   "props": [ { "prop": "Sofa", "position": [-3, 0, -6], "yaw": 180 } ],
//                   real props of the catalogue (config/props.json), standing on what is under
//                   them (a floor, a block or another prop); yaw optional
//   "hideRegions": [ { "name": "Sofa corner", "region": "LivingRoom", "position": [-3, 0, -6],
//                      "size": [4, 2, 3], "yaw": 0 } ],
//                   hiding places: a volume standing on the floor and a kind of
//                   config/regions.json; names are unique
//   "cantHideRegion": { "region": "CantHide" },   the kind whose props fit no hiding place here
//   "playerSpawn": { "position": [...], "yaw": 0 },          yaw optional, also below
//   "botSpawns": [ { "position": [...], "yaw": 0 }, ... ],   one bot hider each, in order
//   "botHunterSpawn": { ... }, "playerHunterSpawn": { ... },
//   "overviewVCam": { "position": [...], "lookAt": [...], "fieldOfView": 45 },  fov optional (50)
//   "door": { "position": [...], "closeRot": [0, 0, 0], "openRot": [0, -100, 0],
//             "size": [1.1, 2.1, 0.08], "colour": "#8a5f33" },
//                   position is the hinge; the panel reaches along the door's local +x from it;
//                   "model" may replace size/colour (a model built with its hinge at the origin).
//                   The closed door must stand in a wall opening.
//   "trampolines": [ { "position": [...], "yaw": 0, "size": [1.3, 0.3, 1.3],
//                      "destination": [...], "arcHeight": 2 } ],   size, arcHeight optional
//   "navLinks": [ { "start": [...], "end": [...], "bidirectional": false } ],
//                   optional: more one-way jumps for the bots (a drop from a ledge)
//   "starSpawns": [ [x, y, z], ... ],     where the collect mode puts its stars
//   "patrolPoints": [ [x, y, z], ... ],   the collect-mode hunter's loop, in order
//   "tutorialHideRegion": "Reading loft", the tutorial map only: the region level 1 leads to
//   "tutorialLine": { "paths": [[x, y, z], ...], "width": 0.3, "startColor": "#...",
//                     "endColor": "#..." }
//                   the tutorial map only: the guide path from the goal back towards the
//                   player (the line ends at the player); width and colours optional
// }
//
// Parse (MapReader, then MapLayoutCheck) checks what the game relies on and names the file and
// JSON pointer of each problem:
// catalogue names; enough bot spawns, names and distinct fitting props for one prop per hider;
// spawns, stars, patrol points and landings over a floor of the map and not inside anything
// solid; props standing on something rather than floating, sinking or cutting into each other
// or into walls; hide regions reaching down to the floor; the door in a wall opening; stairs no
// steeper than the bots climb; no two floors flickering at the same height; on the tutorial map a
// landing inside the tutorial region and a guide path that starts there.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetHandle.h"
#include "engine/core/Math.h"
#include "engine/render/PrimitiveShape.h"
#include "game/match/MapBox.h"

class GameConfig;
class ModelLibrary;
class PropConfig;
class PropConfigGroup;
class RegionConfig;
class RegionConfigGroup;

enum class MapPieceKind : int32_t {
    Floor = 0,   // walked on; its top is the position
    Wall = 1,    // solid, with openings; on the "Obstacle" layer
    Stairs = 2,  // walked on: steps seen, a ramp collided with
    Block = 3,   // solid obstacle; on the "Obstacle" layer
    Decor = 4,   // seen only
};

struct MapOpening {
    float at = 0.f;  // centre along the wall's length, from the wall's centre
    float width = 0.f;
    float sill = 0.f;    // bottom, above the wall's base
    float height = 0.f;  // from the sill; reaches the wall's top when it would pass it
};

struct MapPiece {
    MapPieceKind kind = MapPieceKind::Block;
    std::string name;
    Vec3 position{0.f};
    Vec3 size{0.f};      // a model's bounds size when `model` is set
    Vec3 rotation{0.f};  // Euler degrees
    PrimitiveShape shape = PrimitiveShape::Box;
    Color colour{1.f};
    std::string texture;                // floors and blocks: a name in assets/textures/; "" = none
    std::optional<float> textureTile;   // metres per repeat; absent = the texture's own
    Color capColour{0.f};               // walls: a thin cap on top when alpha > 0
    std::string model;                  // address; empty for a plain shape
    Vec3 modelMin{0.f}, modelMax{0.f};  // the model's bounds in its own space
    std::vector<MapOpening> openings;   // walls
    Vec3 from{0.f}, to{0.f};            // stairs
    float width = 0.f;                  // stairs
    int32_t steps = 0;                  // stairs; 0 = ramp

    // What collides, in world space: the wall's segments around its openings, a floor slab, the
    // ramp under the steps, a block. Empty for decor.
    std::vector<MapBox> solids;
    // Stairs: the visible steps (boxes standing on the lower floor).
    std::vector<MapBox> stepBoxes;

    Quat Rotation() const { return Quaternion::Euler(rotation); }
};

struct MapProp {
    const PropConfig* propConfig = nullptr;  // the catalogue's
    Vec3 position{0.f};                      // where it stands
    float yaw = 0.f;
    Vec3 modelMin{0.f}, modelMax{0.f};  // its model's bounds, in its own space

    Quat Rotation() const { return Quaternion::Euler(0.f, yaw, 0.f); }
    MapBox Box() const { return MapBox::Placed(modelMin, modelMax, position, Rotation()); }
};

struct MapHideRegion {
    std::string name;
    const RegionConfig* regionConfig = nullptr;  // the catalogue's
    Vec3 position{0.f};                          // centre of the volume's bottom
    Vec3 size{0.f};
    float yaw = 0.f;

    Quat Rotation() const { return Quaternion::Euler(0.f, yaw, 0.f); }
    MapBox Box() const { return MapBox::Standing(position, size, Rotation()); }
};

// A transform the game places something at: a character's spawn.
struct MapPose {
    Vec3 position{0.f};
    float yaw = 0.f;

    Quat Rotation() const { return Quaternion::Euler(0.f, yaw, 0.f); }
};

struct MapCamera {
    Vec3 position{0.f};
    Vec3 lookAt{0.f, 0.f, 1.f};
    float fieldOfView = 50.f;  // vertical

    Quat Rotation() const { return Quaternion::LookRotation(lookAt - position); }
};

struct MapDoor {
    Vec3 position{0.f};  // the hinge
    Vec3 closeRot{0.f};  // local Euler angles, closed (as placed)
    Vec3 openRot{0.f};   // local Euler angles after the smash
    Vec3 size{1.f, 2.f, 0.08f};
    Color colour{1.f};
    std::string model;
    Vec3 modelMin{0.f}, modelMax{0.f};  // the panel's bounds about the hinge

    MapBox ClosedBox() const {
        return MapBox::Placed(modelMin, modelMax, position, Quaternion::Euler(closeRot));
    }
};

struct MapTrampoline {
    Vec3 position{0.f};  // the pad stands here
    float yaw = 0.f;
    Vec3 size{1.3f, 0.3f, 1.3f};
    Vec3 destination{0.f};  // where a character lands (its feet)
    float arcHeight = 2.f;  // metres above the straight line, for the bots' jump

    Quat Rotation() const { return Quaternion::Euler(0.f, yaw, 0.f); }
    MapBox PadBox() const { return MapBox::Standing(position, size, Rotation()); }
};

struct MapNavLink {
    Vec3 start{0.f};
    Vec3 end{0.f};
    bool bidirectional = false;
};

struct MapTutorialLine {
    std::vector<Vec3> paths;  // from the goal back towards the player
    float width = 0.3f;
    Color startColor{1.f, 0.85f, 0.25f, 0.95f};
    Color endColor{1.f, 1.f, 1.f, 0.6f};
};

struct MapLighting {
    Vec3 keyLightDirection{-0.35f, -1.f, 0.55f};  // the way the light travels (normalised on read)
    Color keyLightColor{1.f, 0.93f, 0.8f, 1.f};
    float keyLightIntensity = 0.58f;
    Color ambientSkyColor{0.5f, 0.55f, 0.64f, 1.f};
    Color ambientGroundColor{0.34f, 0.3f, 0.28f, 1.f};
    Color backgroundColor{0.62f, 0.83f, 0.92f, 1.f};  // the sky behind the map (a camera's clear colour)
};

// How the bots' navigation mesh is built for this map.
struct MapNavMeshSettings {
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 40.f;  // degrees
};

// What a map is checked against: the designer catalogues. Not owned; they outlive the parse.
struct MapCatalogue {
    const PropConfigGroup* props = nullptr;
    const RegionConfigGroup* regions = nullptr;
    size_t nameCount = std::numeric_limits<size_t>::max();  // names the bots can be given
    ModelLibrary* models = nullptr;                         // reads prop and piece models

    static MapCatalogue Of(const GameConfig& config, ModelLibrary& models);
};

class MapData {
public:
    // Least distance between a spawn (or star, patrol point, landing) and anything solid.
    static constexpr float kStandingClearance = 0.2f;

    std::string name;
    std::string file;  // as error lines name it
    std::string propLayer;
    bool isTutorialMap = false;
    MapLighting lighting;
    MapNavMeshSettings navMesh;
    std::vector<MapPiece> geometry;
    std::vector<MapProp> props;
    std::vector<MapHideRegion> hideRegions;
    const RegionConfig* cantHideRegion = nullptr;
    MapPose playerSpawn;
    std::vector<MapPose> botSpawns;
    MapPose botHunterSpawn;
    MapPose playerHunterSpawn;
    MapCamera overviewVCam;
    MapDoor door;
    std::vector<MapTrampoline> trampolines;
    std::vector<MapNavLink> navLinks;
    std::vector<Vec3> starSpawns;
    std::vector<Vec3> patrolPoints;
    int32_t tutorialHideRegion = -1;  // index into hideRegions; -1 off the tutorial map
    MapTutorialLine tutorialLine;
    Vec3 boundsMin{0.f}, boundsMax{0.f};  // what the floors cover

    // The distinct fitting props of the hide regions, in first-seen order (regions in order,
    // then each region's fitProps), optionally leaving the tutorial region out.
    enum class TutorialRegion : uint8_t { Included, LeftOut };
    std::vector<const PropConfig*> FittingProps(
        TutorialRegion tutorialRegion = TutorialRegion::Included) const;
    // The top of the highest floor, stairs, block or prop under (x, z) that is not more than
    // `reach` above y; absent when there is none.
    std::optional<float> SurfaceBelow(const Vec3& point, float reach = 0.3f) const;

    // Null, with every problem in `errors`, when the map cannot be used. The catalogue's
    // entries are pointed at, not copied: it must outlive the map data.
    static std::shared_ptr<const MapData> Parse(const AssetHandle& asset, const MapCatalogue& catalogue,
                                                AssetErrors& errors);
};

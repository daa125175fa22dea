/*
 * Turns map data into scene objects, navigation input and light settings. Build makes a root and
 * BuildInto does the work: an Assembler creates the objects part by part and records their
 * transforms in the result, then lighting is applied if asked for, and a navigation mesh is taken
 * from the options or built. The mesh is computed from the same map data as the colliders, not
 * from the scene, so a change to a shape here may need its match in AddNavInput. Failures are
 * gathered in the result's errors and the building goes on.
 */
#include "game/match/MapBuilder.h"

// Sections: helpers; the parts of the map in hierarchy order; navigation; lighting; the entry points.

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderSettings.h"
#include "game/core/PropConfig.h"
#include "game/match/GameLayers.h"

namespace {

// ---- Helpers -----------------------------------------------------------------------------

constexpr float kCapHeight = 0.03f;    // the strip on top of a wall
constexpr float kCapOverhang = 0.01f;  // on each face, so the cap's sides never share the wall's plane

// The layer goes on this object alone; children made later need their own.
GameObject* Child(Transform* parent, std::string_view name, int layer = 0) {
    GameObject* go = GameObject::Create(std::string(name), parent);
    go->SetLayer(layer);
    return go;
}

// The pose is local to the parent. The containers themselves stay at the root's origin, so
// positions from the map data can be used as they are.
GameObject* Marker(Transform* parent, std::string_view name, const Vec3& position, const Quat& rotation) {
    GameObject* go = Child(parent, name);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(rotation);
    return go;
}

ModelPrimitive Primitive(PrimitiveShape shape, const Vec3& size, const Vec3& offset, const Color& colour,
                         const Vec3& rotation = Vec3(0.f)) {
    ModelPrimitive p;
    p.shape = shape;
    p.size = size;
    p.offset = offset;
    p.colour = colour;
    p.rotation = rotation;
    return p;
}

// Centre and size are in the object's own frame, so they turn and move with it.
void AddBoxCollider(GameObject& go, const Vec3& center, const Vec3& size, bool trigger = false) {
    auto* collider = go.AddComponent<BoxCollider>();
    collider->SetSize(size);
    collider->SetCenter(center);
    collider->SetIsTrigger(trigger);
}

// A box of the map seen from the object `frame` stands for: its centre and rotation there.
std::pair<Vec3, Quat> InFrame(const MapBox& box, const Vec3& framePosition, const Quat& frameRotation) {
    // Undoing the frame's pose leaves coordinates relative to it: a box centred at (5, 1, 0) seen
    // from an unturned frame at (4, 0, 0) is at (1, 1, 0).
    const Quat inverse = glm::inverse(frameRotation);
    return {inverse * (box.center - framePosition), inverse * box.rotation};
}

std::string PieceObjectName(const MapPiece& piece, size_t index) {
    if (!piece.name.empty()) return piece.name;
    // Indexed by the enum's value, so this order has to follow MapPieceKind; a new kind needs an
    // entry here. The number counts pieces of all kinds: an unnamed wall at index 2 is "Wall 3",
    // even if it is the first wall.
    static const char* kinds[] = {"Floor", "Wall", "Stairs", "Block", "Decor"};
    return MapBuilder::IndexedName(kinds[static_cast<int>(piece.kind)], index);
}

// Does one build and is then thrown away. It holds only references, so the root, the map, the
// models and the result must outlive it. _objects refers into _result, which lets the parts record
// their transforms directly where the caller will read them.
class Assembler {
public:
    Assembler(GameObject& root, const MapData& map, ModelLibrary& models, MapBuildResult& result)
        : _root(root), _map(map), _models(models), _result(result), _objects(result.objects) {
        _objects.root = &root;
    }

    // The sequence decides the order of the children under the root. No part reads what another
    // one recorded.
    void Run() {
        BuildGeometry();
        BuildProps();
        BuildHideRegions();
        BuildMarkers();
        BuildDoor();
        BuildTrampolines();
        BuildPoints();
        BuildTutorialLine();
    }

private:
    Transform* Root() const { return _root.transform(); }

    // Returns null when the model cannot be read, after adding a line that names the map and the
    // address to the result, followed by the loader's own problems. Callers then leave out the
    // mesh but still add the collider, whose bounds come from the map data.
    std::shared_ptr<const Model> LoadModel(const std::string& address) {
        AssetErrors problems;
        std::shared_ptr<const Model> model = _models.Load(address, problems);
        if (!model) {
            _result.errors.AddErrorLine(_map.file + ": the model " + address + " cannot be read");
            _result.errors.Append(problems);
        }
        return model;
    }

    // ---- The parts of the map --------------------------------------------------------------

    void BuildGeometry() {
        GameObject* container = Child(Root(), MapBuilder::kGeometry);
        _objects.geometry = container->transform();
        const int obstacle = GameLayers::LayerOf(GameLayers::Obstacle);
        for (size_t i = 0; i < _map.geometry.size(); ++i) {
            const MapPiece& piece = _map.geometry[i];
            // Walls and blocks go on the Obstacle layer, where the camera's fader can find them.
            // Floors, stairs and decor stay on layer 0.
            const bool solid = piece.kind == MapPieceKind::Wall || piece.kind == MapPieceKind::Block;
            GameObject* go = Child(container->transform(), PieceObjectName(piece, i), solid ? obstacle : 0);
            switch (piece.kind) {
                case MapPieceKind::Floor:
                    BuildFloor(*go, piece);
                    break;
                case MapPieceKind::Wall:
                    BuildWall(*go, piece);
                    break;
                case MapPieceKind::Stairs:
                    BuildStairs(*go, piece);
                    break;
                case MapPieceKind::Block:
                case MapPieceKind::Decor:
                    BuildShape(*go, piece);
                    break;
            }
        }
    }

    void BuildFloor(GameObject& go, const MapPiece& floor) {
        go.transform()->SetLocalPosition(floor.position);
        go.transform()->SetLocalRotation(floor.Rotation());
        // The piece's position is the centre of the walking surface, so the slab hangs below it: a
        // floor 0.2 thick has its centre at y = -0.1.
        const Vec3 centre(0.f, -floor.size.y * 0.5f, 0.f);
        ModelPrimitive surface = Primitive(PrimitiveShape::Box, floor.size, centre, floor.colour);
        surface.texture = floor.texture;
        surface.textureTile = floor.textureTile;
        go.AddComponent<MeshRenderer>()->SetPrimitives({surface});
        AddBoxCollider(go, centre, floor.size);
    }

    // A wall is one object with a box and a collider for each of its solids. Where the segments
    // leave a gap, both sight and movement pass through.
    void BuildWall(GameObject& go, const MapPiece& wall) {
        const Quat rotation = wall.Rotation();
        go.transform()->SetLocalPosition(wall.position);
        go.transform()->SetLocalRotation(rotation);
        std::vector<ModelPrimitive> primitives;
        for (const MapBox& segment : wall.solids) {
            // Only the centre is kept and the segment's rotation is dropped, so the solids have to
            // be turned the same way as the wall itself.
            const Vec3 centre = InFrame(segment, wall.position, rotation).first;
            const Vec3 size = segment.halfExtents * 2.f;
            primitives.push_back(Primitive(PrimitiveShape::Box, size, centre, wall.colour));
            AddBoxCollider(go, centre, size);
            // Only segments that reach the wall's top get a cap. In a wall 3 high, a segment
            // ending at 3 has one and a segment ending at 1 does not; the 1e-3 absorbs rounding. A
            // cap colour with alpha 0 turns caps off altogether.
            if (wall.capColour.w > 0.f && centre.y + size.y * 0.5f >= wall.size.y - 1e-3f)
                primitives.push_back(
                    Primitive(PrimitiveShape::Box, Vec3(size.x, kCapHeight, size.z + kCapOverhang * 2.f),
                              Vec3(centre.x, wall.size.y + kCapHeight * 0.5f, 0.f), wall.capColour));
        }
        go.AddComponent<MeshRenderer>()->SetPrimitives(std::move(primitives));
    }

    // Needs at least one solid, because the first one is read without a check.
    void BuildStairs(GameObject& go, const MapPiece& stairs) {
        // The steps in the frame of the first one's run; a ramp in its own tilted frame.
        const MapBox& first = stairs.solids.front();
        // With steps, the object sits at `from` with the piece's rotation. A ramp has its tilt
        // only in its box, so the object takes the box's centre and rotation, which puts the
        // collider upright in its own frame.
        const Vec3 origin = stairs.steps > 0 ? stairs.from : first.center;
        const Quat rotation = stairs.steps > 0 ? stairs.Rotation() : first.rotation;
        go.transform()->SetLocalPosition(origin);
        go.transform()->SetLocalRotation(rotation);
        std::vector<ModelPrimitive> primitives;
        for (const MapBox& box : stairs.solids) {
            const Vec3 centre = InFrame(box, origin, rotation).first;
            primitives.push_back(
                Primitive(PrimitiveShape::Box, box.halfExtents * 2.f, centre, stairs.colour));
            AddBoxCollider(go, centre, box.halfExtents * 2.f);
        }
        go.AddComponent<MeshRenderer>()->SetPrimitives(std::move(primitives));
    }

    // A piece with a model address shows that model; the others show a single primitive, raised by
    // half its height so that the position is the centre of its base.
    void BuildShape(GameObject& go, const MapPiece& piece) {
        go.transform()->SetLocalPosition(piece.position);
        go.transform()->SetLocalRotation(piece.Rotation());
        if (!piece.model.empty()) {
            if (auto model = LoadModel(piece.model)) {
                ModelBuildOptions options;
                options.blobShadow = false;
                ModelBuilder::Build(go, *model, options);
            }
        } else {
            ModelPrimitive shape =
                Primitive(piece.shape, piece.size, Vec3(0.f, piece.size.y * 0.5f, 0.f), piece.colour);
            shape.texture = piece.texture;
            shape.textureTile = piece.textureTile;
            go.AddComponent<MeshRenderer>()->SetPrimitives({shape});
        }
        // Decor gets no collider and AddNavInput skips it as well, so characters walk through it.
        // Giving it one here alone would send paths into something solid.
        if (piece.kind == MapPieceKind::Block)
            AddBoxCollider(go, (piece.modelMin + piece.modelMax) * 0.5f, piece.modelMax - piece.modelMin);
    }

    void BuildProps() {
        GameObject* container = Child(Root(), MapBuilder::kProps);
        _objects.props = container->transform();
        // Asks the engine first, which also covers built-in layers; then LayerOf, which registers
        // the game's names if needed. A name unknown to both is logged and the props go on layer
        // 0, where a query for the intended layer will not find them.
        int layer = LayerMask::NameToLayer(_map.propLayer);
        if (layer < 0) layer = GameLayers::LayerOf(_map.propLayer);
        if (layer < 0) {
            Log::Error("MapBuilder: the prop layer \"" + _map.propLayer + "\" of " + _map.file +
                       " is not named; props go on Default");
            layer = 0;
        }
        for (const MapProp& prop : _map.props) {
            GameObject* go = Child(container->transform(), prop.propConfig->name, layer);
            go->transform()->SetLocalPosition(prop.position);
            go->transform()->SetLocalRotation(prop.Rotation());
            if (auto model = LoadModel(prop.propConfig->modelTemplate)) {
                ModelBuildOptions options;
                // The model builder is given the same layer as the prop object, so the visible
                // parts do not end up on another one.
                options.layer = layer;
                ModelBuilder::Build(*go, *model, options);
            }
            // The box comes from the bounds in the map data, so the prop can be touched and hit
            // even when its model failed to load.
            AddBoxCollider(*go, (prop.modelMin + prop.modelMax) * 0.5f, prop.modelMax - prop.modelMin);
            // A kinematic body is not moved by gravity or collisions, so props stay where the map
            // puts them until code moves them.
            go->AddComponent<Rigidbody>()->SetIsKinematic(true);
            _objects.realProps.push_back(go->transform());
        }
    }

    void BuildHideRegions() {
        const int layer = GameLayers::LayerOf(GameLayers::HideRegion);
        GameObject* container = Child(Root(), MapBuilder::kHideRegions);
        _objects.hideRegionContainer = container->transform();
        for (const MapHideRegion& region : _map.hideRegions) {
            GameObject* go = Child(container->transform(), region.name, layer);
            go->transform()->SetLocalPosition(region.position);
            go->transform()->SetLocalRotation(region.Rotation());
            // Raised by half its height so that the volume stands on the region's position. As a
            // trigger it reports overlaps without blocking anyone.
            AddBoxCollider(*go, Vec3(0.f, region.size.y * 0.5f, 0.f), region.size, true);
            // Must stay in the order of _map.hideRegions: Map::SetUp matches these transforms to
            // their data by index.
            _objects.hideRegions.push_back(go->transform());
        }
        // Only an object to carry a region config; it has no collider, so no overlap query can
        // find it.
        _objects.cantHideRegion = Child(Root(), MapBuilder::kCantHideRegion, layer)->transform();
    }

    void BuildMarkers() {
        auto pose = [&](std::string_view name, const MapPose& p, Transform* parent) {
            return Marker(parent, name, p.position, p.Rotation())->transform();
        };
        _objects.playerSpawn = pose(MapBuilder::kPlayerSpawn, _map.playerSpawn, Root());
        Transform* bots = Child(Root(), MapBuilder::kBotSpawns)->transform();
        // The number of these markers sets the number of bot hiders, since the init state creates
        // one at each.
        for (size_t i = 0; i < _map.botSpawns.size(); ++i)
            _objects.botSpawns.push_back(
                pose(MapBuilder::IndexedName(MapBuilder::kBotSpawn, i), _map.botSpawns[i], bots));
        _objects.botHunterSpawn = pose(MapBuilder::kBotHunterSpawn, _map.botHunterSpawn, Root());
        _objects.playerHunterSpawn = pose(MapBuilder::kPlayerHunterSpawn, _map.playerHunterSpawn, Root());
        // Just the pose of the shot; Map::SetUp adds the camera and its field of view.
        _objects.overviewVCam = Marker(Root(), MapBuilder::kOverviewVCam, _map.overviewVCam.position,
                                       _map.overviewVCam.Rotation())
                                    ->transform();
    }

    void BuildDoor() {
        const MapDoor& door = _map.door;
        // The object that turns is the hinge, and the panel hangs from it as a child. Rotating the
        // hinge therefore swings the panel about its edge and not about its middle. It starts in
        // the closed rotation.
        GameObject* hinge =
            Marker(Root(), MapBuilder::kDoor, door.position, Quaternion::Euler(door.closeRot));
        _objects.door = hinge->transform();
        GameObject* panel = Child(hinge->transform(), MapBuilder::kDoorPanel);
        if (!door.model.empty()) {
            if (auto model = LoadModel(door.model)) {
                ModelBuildOptions options;
                options.blobShadow = false;
                ModelBuilder::Build(*panel, *model, options);
            }
        } else {
            const Vec3 size = door.size;
            const Color knob = Colors::FromHex(0xe8c15a);
            // The knobs sit near the edge away from the hinge, one on each face: a door 1 wide and
            // 2 high has them at x = 0.88, y = 0.96.
            const float knobX = size.x - 0.12f, knobY = size.y * 0.48f;
            panel->AddComponent<MeshRenderer>()->SetPrimitives({
                // Shifted by half its width, the panel spans x from 0 to size.x, which leaves the
                // hinge at its edge.
                Primitive(PrimitiveShape::Box, size, Vec3(size.x * 0.5f, size.y * 0.5f, 0.f), door.colour),
                Primitive(PrimitiveShape::Sphere, Vec3(0.07f), Vec3(knobX, knobY, size.z * 0.5f + 0.03f),
                          knob),
                Primitive(PrimitiveShape::Sphere, Vec3(0.07f), Vec3(knobX, knobY, -size.z * 0.5f - 0.03f),
                          knob),
            });
        }
        // On the panel, so it swings with the door. The bounds must be given in the panel's frame,
        // with the hinge at the origin.
        AddBoxCollider(*panel, (door.modelMin + door.modelMax) * 0.5f, door.modelMax - door.modelMin);
    }

    void BuildTrampolines() {
        GameObject* container = Child(Root(), MapBuilder::kTrampolines);
        for (size_t i = 0; i < _map.trampolines.size(); ++i) {
            const MapTrampoline& t = _map.trampolines[i];
            GameObject* go =
                Marker(container->transform(), MapBuilder::IndexedName(MapBuilder::kTrampoline, i),
                       t.position, t.Rotation());
            // The tag marks the object as a trampoline for code that checks tags, whatever the
            // object is called.
            go->SetTag(std::string(MapBuilder::kTrampolineTag));
            const Vec3 s = t.size;
            // The legs take 70 percent of the height and the rim the rest, so a pad 0.5 high has
            // legs of 0.35 and a rim of 0.15. The two discs on top are thin and lie just above the
            // rim.
            const float legs = s.y * 0.7f, rim = s.y - legs;
            go->AddComponent<MeshRenderer>()->SetPrimitives({
                Primitive(PrimitiveShape::Cylinder, Vec3(s.x * 0.9f, legs, s.z * 0.9f),
                          Vec3(0.f, legs * 0.5f, 0.f), Colors::FromHex(0x2d3142)),
                Primitive(PrimitiveShape::Cylinder, Vec3(s.x, rim, s.z), Vec3(0.f, legs + rim * 0.5f, 0.f),
                          Colors::FromHex(0x3a86ff)),
                Primitive(PrimitiveShape::Cylinder, Vec3(s.x * 0.78f, 0.02f, s.z * 0.78f),
                          Vec3(0.f, s.y + 0.01f, 0.f), Colors::FromHex(0x1b1b2f)),
                Primitive(PrimitiveShape::Cylinder, Vec3(s.x * 0.3f, 0.025f, s.z * 0.3f),
                          Vec3(0.f, s.y + 0.0125f, 0.f), Colors::FromHex(0xffbe0b)),
            });
            // The player touches the volume over the pad; the pad itself is not in the way.
            constexpr float kReach = 0.6f;
            // The volume starts at the ground and ends kReach above the pad: for a height of 0.5
            // it is 1.1 tall with its centre at 0.55.
            AddBoxCollider(*go, Vec3(0.f, (s.y + kReach) * 0.5f, 0.f), Vec3(s.x, s.y + kReach, s.z), true);
            GameObject* destination = Child(go->transform(), MapBuilder::kDestination);
            // The data gives the destination in the map's frame, but this child lives in the
            // pad's. An unturned pad at (2, 0, 1) with the destination (5, 3, 1) needs the local
            // position (3, 3, 0); for a turned pad the difference is also rotated back.
            destination->transform()->SetLocalPosition(glm::inverse(t.Rotation()) *
                                                       (t.destination - t.position));
            _objects.trampolines.push_back(go->transform());
        }
    }

    // Both containers are created even when their lists are empty. The points have no rotation of
    // their own; only their positions matter.
    void BuildPoints() {
        Transform* stars = Child(Root(), MapBuilder::kStarSpawns)->transform();
        for (size_t i = 0; i < _map.starSpawns.size(); ++i)
            _objects.starSpawns.push_back(Marker(stars, MapBuilder::IndexedName(MapBuilder::kStarSpawn, i),
                                                 _map.starSpawns[i], Quaternion::identity)
                                              ->transform());
        Transform* patrol = Child(Root(), MapBuilder::kPatrolPoints)->transform();
        for (size_t i = 0; i < _map.patrolPoints.size(); ++i)
            _objects.patrolPoints.push_back(Marker(patrol,
                                                   MapBuilder::IndexedName(MapBuilder::kPatrolPoint, i),
                                                   _map.patrolPoints[i], Quaternion::identity)
                                                ->transform());
    }

    // On other maps the tutorialLine transform stays null, and Map::SetUp then adds no
    // TutorialLine.
    void BuildTutorialLine() {
        if (!_map.isTutorialMap) return;
        GameObject* go = Child(Root(), MapBuilder::kTutorialLine);
        auto* line = go->AddComponent<LineRenderer>();
        line->width = _map.tutorialLine.width;
        line->startColor = _map.tutorialLine.startColor;
        line->endColor = _map.tutorialLine.endColor;
        _objects.tutorialLine = go->transform();
    }

    GameObject& _root;
    const MapData& _map;
    ModelLibrary& _models;
    MapBuildResult& _result;
    MapObjects& _objects;
};

}  // namespace

// ---- Navigation ----------------------------------------------------------------------------

void MapBuilder::AddNavInput(const MapData& map, NavMeshBuilder& builder, const Mat4& toWorld) {
    // toWorld may move and turn the map but not scale it: the rotation is read straight from the
    // upper 3x3 part, and the half extents below are passed on unchanged.
    const Quat turn = glm::quat_cast(glm::mat3(toWorld));
    auto point = [&](const Vec3& p) { return Vec3(toWorld * Vec4(p, 1.f)); };
    auto box = [&](const MapBox& b, NavArea area) {
        builder.AddBox(point(b.center), b.halfExtents, turn * b.rotation, area);
    };
    for (const MapPiece& piece : map.geometry) {
        const bool walkable = piece.kind == MapPieceKind::Floor || piece.kind == MapPieceKind::Stairs;
        if (piece.kind == MapPieceKind::Decor) continue;
        // The solids are the boxes that walls and stairs get as colliders. Walls and blocks go in
        // as NotWalkable, so that paths lead round them and not across their tops.
        for (const MapBox& solid : piece.solids)
            box(solid, walkable ? NavArea::Walkable : NavArea::NotWalkable);
    }
    for (const MapProp& prop : map.props) box(prop.Box(), NavArea::NotWalkable);
    for (const MapTrampoline& t : map.trampolines) {
        // The pad itself has to be walkable, or an agent could not reach the start of the link on
        // its top.
        box(t.PadBox(), NavArea::Walkable);
        NavOffMeshLink link;
        // The link starts on the pad's upper surface, at its height above the position, not on the
        // ground under it.
        link.start = point(t.position + Vec3(0.f, t.size.y, 0.f));
        link.end = point(t.destination);
        link.arcHeight = t.arcHeight;
        // A trampoline only carries towards its destination, so no path may use the link
        // backwards.
        link.bidirectional = false;
        builder.AddOffMeshLink(link);
    }
    // Links written into the map by hand, for places where the walkable surfaces do not join.
    // Unlike a trampoline's, their arc height is fixed here and their direction comes from the
    // data.
    for (const MapNavLink& l : map.navLinks) {
        NavOffMeshLink link;
        link.start = point(l.start);
        link.end = point(l.end);
        link.bidirectional = l.bidirectional;
        link.arcHeight = 0.5f;
        builder.AddOffMeshLink(link);
    }
}

// The agent's size and climbing limits come from the map, so two maps can have meshes for
// different agents.
NavMeshBuildSettings MapBuilder::NavSettings(const MapData& map) {
    NavMeshBuildSettings settings;
    settings.agentRadius = map.navMesh.agentRadius;
    settings.agentHeight = map.navMesh.agentHeight;
    settings.agentMaxClimb = map.navMesh.agentMaxClimb;
    settings.agentMaxSlope = map.navMesh.agentMaxSlope;
    return settings;
}

// Needs only the map data and a transform, no scene objects, so a mesh can be made ahead of time
// and handed to BuildInto through its options. It is then valid only for a root placed with the
// same transform.
NavMeshBuildResult MapBuilder::BuildNavMesh(const MapData& map, const Mat4& toWorld) {
    NavMeshBuilder builder(NavSettings(map));
    AddNavInput(map, builder, toWorld);
    return builder.Build();
}

// ---- Lighting ------------------------------------------------------------------------------

void MapBuilder::ApplyLighting(const MapData& map) {
    // These are the shared current settings, not the map's own: they stay after the map is
    // destroyed, until something else sets them.
    RenderSettings& settings = RenderSettings::Current();
    settings.keyLightDirection = map.lighting.keyLightDirection;
    settings.keyLightColor = map.lighting.keyLightColor;
    settings.keyLightIntensity = map.lighting.keyLightIntensity;
    settings.ambientSkyColor = map.lighting.ambientSkyColor;
    settings.ambientGroundColor = map.lighting.ambientGroundColor;
}

// ---- Entry points --------------------------------------------------------------------------

MapBuildResult MapBuilder::Build(const MapData& map, Transform* parent, ModelLibrary& models,
                                 const MapBuildOptions& options) {
    // The new root gets no pose of its own, so the map lies at the parent's origin.
    GameObject* root = GameObject::Create(map.name, parent);
    return BuildInto(*root, map, models, options);
}

// Fills an existing root. The caller gets back the transforms, the errors and the mesh, if there
// is one; an error does not undo objects already made.
MapBuildResult MapBuilder::BuildInto(GameObject& root, const MapData& map, ModelLibrary& models,
                                     const MapBuildOptions& options) {
    MapBuildResult result;
    Assembler(root, map, models, result).Run();
    if (options.applyLighting) ApplyLighting(map);
    // A mesh supplied by the caller wins over buildNavMesh. It is used as it is, with no check
    // that it belongs to this map, and navStats is not filled in.
    if (options.navMesh) {
        result.navMesh = options.navMesh;
    } else if (options.buildNavMesh) {
        // The root's world matrix puts the mesh where the objects really are, also under a parent
        // that is moved or turned.
        NavMeshBuildResult nav = BuildNavMesh(map, root.transform()->localToWorldMatrix());
        result.navStats = nav.stats;
        result.navMesh = nav.navMesh;
        // The map stays usable without a mesh; the reason is only recorded, for the caller to log.
        if (!nav.ok()) result.errors.AddErrorLine(map.file + ": no navigation mesh: " + nav.error);
    }
    // A null mesh is not installed, so the navigation world keeps the one it had before.
    if (result.navMesh)
        if (NavWorld* world = NavWorld::Get()) world->SetNavMesh(result.navMesh);
    return result;
}

// Numbers start at 1 for the reader, while the index starts at 0: base "Point" with index 0 gives
// "Point 1".
std::string MapBuilder::IndexedName(std::string_view base, size_t index) {
    return std::string(base) + " " + std::to_string(index + 1);
}

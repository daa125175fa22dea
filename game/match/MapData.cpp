#include "game/match/MapData.h"

// Sections: small helpers; the reader (one pass over the document, catalogue names checked as
// they are read); the layout checks, which need the whole map; the entry points.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Engine.h"
#include "engine/render/ModelLibrary.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameConfig.h"
#include "game/match/GameLayers.h"

namespace {

// ---- Small helpers -----------------------------------------------------------------------

constexpr float kSupportTolerance = 0.03f;  // metres a prop may float over or sink into its support
constexpr float kOverlapShrink = 0.03f;     // metres forgiven where two solids meet
constexpr float kFloorFlicker = 0.004f;     // floor tops closer than this flicker where they overlap

const EnumNames<MapPieceKind> kKindNames{"geometry kind (floor, wall, stairs, block, decor)",
                                         [](std::string_view name) -> std::optional<MapPieceKind> {
                                             if (name == "floor") return MapPieceKind::Floor;
                                             if (name == "wall") return MapPieceKind::Wall;
                                             if (name == "stairs") return MapPieceKind::Stairs;
                                             if (name == "block") return MapPieceKind::Block;
                                             if (name == "decor") return MapPieceKind::Decor;
                                             return std::nullopt;
                                         },
                                         {}};

const EnumNames<PrimitiveShape> kShapeNames{"shape (box, cylinder, sphere, capsule, cone)",
                                            [](std::string_view name) -> std::optional<PrimitiveShape> {
                                                auto shape = ParsePrimitiveShape(name);
                                                if (shape && IsClosedShape(*shape)) return shape;
                                                return std::nullopt;
                                            },
                                            {}};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Millimetres are as fine as designers place things; finer digits are float noise.
std::string Number(float value) {
    return ValueRange::FormatNumber(std::round(static_cast<double>(value) * 1000.0) / 1000.0);
}

std::string Point(const Vec3& p) { return "(" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + ")"; }

const char* KindName(MapPieceKind kind) {
    switch (kind) {
        case MapPieceKind::Floor:
            return "floor";
        case MapPieceKind::Wall:
            return "wall";
        case MapPieceKind::Stairs:
            return "stairs";
        case MapPieceKind::Block:
            return "block";
        case MapPieceKind::Decor:
            return "decor";
    }
    return "piece";
}

// Runs read and answers whether it added no error.
template <class F>
bool Clean(AssetErrors& errors, F&& read) {
    const size_t before = errors.Errors().size();
    read();
    return errors.Errors().size() == before;
}

bool AllAbove(const Vec3& v, float min) { return v.x > min && v.y > min && v.z > min; }

// The wall's solid parts around its openings, in its own frame: (centre, size) pairs.
std::vector<std::pair<Vec3, Vec3>> WallSegments(const MapPiece& wall) {
    std::vector<MapOpening> openings = wall.openings;
    std::sort(openings.begin(), openings.end(),
              [](const MapOpening& a, const MapOpening& b) { return a.at < b.at; });
    const float length = wall.size.x, height = wall.size.y, thickness = wall.size.z;
    std::vector<std::pair<Vec3, Vec3>> parts;
    auto add = [&](float x0, float x1, float y0, float y1) {
        if (x1 - x0 > 1e-4f && y1 - y0 > 1e-4f)
            parts.push_back(
                {Vec3((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0.f), Vec3(x1 - x0, y1 - y0, thickness)});
    };
    float cursor = -length * 0.5f;
    for (const MapOpening& o : openings) {
        const float x0 = o.at - o.width * 0.5f, x1 = o.at + o.width * 0.5f;
        add(cursor, x0, 0.f, height);
        add(x0, x1, 0.f, o.sill);                                  // under a window
        add(x0, x1, std::min(height, o.sill + o.height), height);  // the lintel
        cursor = std::max(cursor, x1);
    }
    add(cursor, length * 0.5f, 0.f, height);
    return parts;
}

// ---- The reader --------------------------------------------------------------------------

class MapReader {
public:
    MapReader(const AssetHandle& asset, const MapCatalogue& catalogue, AssetErrors& errors)
        : _root(asset, errors), _catalogue(catalogue), _errors(errors) {
        _map.file = asset.File();
    }

    std::shared_ptr<const MapData> Read() {
        const size_t before = _errors.Errors().size();
        if (!_root.Json().is_object()) {
            _root.AddError("expected an object, got " + JsonReader::Describe(_root.Json()));
            return nullptr;
        }
        _root.WarnUnknownMembers(
            {"name",         "propLayer",      "isTutorialMap",     "lighting",       "navMesh",
             "geometry",     "props",          "hideRegions",       "cantHideRegion", "playerSpawn",
             "botSpawns",    "botHunterSpawn", "playerHunterSpawn", "overviewVCam",   "door",
             "trampolines",  "navLinks",       "starSpawns",        "patrolPoints",   "tutorialHideRegion",
             "tutorialLine", "notes"});
        _map.name = _root.String("name", TextRule::NonEmpty);
        ReadPropLayer();
        _map.isTutorialMap = _root.BoolOr("isTutorialMap", false);
        ReadLighting();
        ReadNavMesh();
        ReadGeometry();
        ReadProps();
        ReadHideRegions();
        ReadCantHideRegion();
        ReadSpawns();
        _root.Object("overviewVCam", [&](JsonReader& r) { ReadCamera(r); });
        _root.Object("door", [&](JsonReader& r) { ReadDoor(r); });
        ReadTrampolines();
        ReadNavLinks();
        _map.starSpawns = ReadPoints("starSpawns", 1, "star spawn", "");
        _map.patrolPoints = ReadPoints("patrolPoints", 2, "patrol points", " (the hunter walks a loop)");
        ReadTutorial();
        if (_errors.Errors().size() != before) return nullptr;
        // Layout checks read the whole map; they run on a map whose pieces all read cleanly.
        CheckLayout();
        if (_errors.Errors().size() != before) return nullptr;
        return std::make_shared<const MapData>(std::move(_map));
    }

private:
    // --- top-level settings ---
    void ReadPropLayer() {
        _map.propLayer = _root.String("propLayer", TextRule::NonEmpty);
        if (!_map.propLayer.empty() && !GameLayers::IsKnown(_map.propLayer))
            _root.AddError("propLayer", "expected a layer of the game (\"" + std::string(GameLayers::Prop) +
                                            "\", \"" + std::string(GameLayers::Obstacle) +
                                            "\", \"Default\" ...), got " + Quoted(_map.propLayer));
    }

    void ReadLighting() {
        _root.OptionalObject("lighting", [&](JsonReader& r) {
            r.WarnUnknownMembers({"keyLightDirection", "keyLightColor", "keyLightIntensity",
                                  "ambientSkyColor", "ambientGroundColor", "backgroundColor"});
            MapLighting& l = _map.lighting;
            l.keyLightDirection = r.Vec3Or("keyLightDirection", l.keyLightDirection);
            if (glm::length(l.keyLightDirection) < 1e-4f) {
                r.AddError("keyLightDirection", "expected a direction, got a zero vector");
                l.keyLightDirection = MapLighting{}.keyLightDirection;
            }
            l.keyLightColor = r.ColourOr("keyLightColor", l.keyLightColor);
            l.keyLightIntensity =
                r.FloatOr("keyLightIntensity", l.keyLightIntensity, ValueRange::Between(0, 4));
            l.ambientSkyColor = r.ColourOr("ambientSkyColor", l.ambientSkyColor);
            l.ambientGroundColor = r.ColourOr("ambientGroundColor", l.ambientGroundColor);
            l.backgroundColor = r.ColourOr("backgroundColor", l.backgroundColor);
        });
        _map.lighting.keyLightDirection = glm::normalize(_map.lighting.keyLightDirection);
    }

    void ReadNavMesh() {
        _root.OptionalObject("navMesh", [&](JsonReader& r) {
            r.WarnUnknownMembers({"agentRadius", "agentHeight", "agentMaxClimb", "agentMaxSlope"});
            MapNavMeshSettings& n = _map.navMesh;
            n.agentRadius = r.FloatOr("agentRadius", n.agentRadius, ValueRange::Between(0.05, 2));
            n.agentHeight = r.FloatOr("agentHeight", n.agentHeight, ValueRange::Between(0.2, 5));
            n.agentMaxClimb = r.FloatOr("agentMaxClimb", n.agentMaxClimb, ValueRange::Between(0, 2));
            n.agentMaxSlope = r.FloatOr("agentMaxSlope", n.agentMaxSlope, ValueRange::Between(0, 89));
        });
    }

    // --- geometry ---
    void ReadGeometry() {
        const size_t before = _errors.Errors().size();
        bool anyFloor = false;
        _root.Objects("geometry", [&](JsonReader& r) {
            MapPiece piece;
            if (!Clean(_errors, [&] { ReadPiece(r, piece); })) return;
            anyFloor = anyFloor || piece.kind == MapPieceKind::Floor;
            _map.geometry.push_back(std::move(piece));
            _geometryPointers.push_back(r.Pointer());
        });
        if (_root.Member("geometry").Json().is_array() && !anyFloor && _errors.Errors().size() == before)
            _root.AddError("geometry", "expected at least one floor (kind \"floor\")");
    }

    void ReadPiece(JsonReader& r, MapPiece& piece) {
        if (!Clean(_errors, [&] { piece.kind = r.Enum("kind", kKindNames); })) return;
        piece.name = r.StringOr("name", "");
        switch (piece.kind) {
            case MapPieceKind::Stairs:
                return ReadStairs(r, piece);
            case MapPieceKind::Wall:
                return ReadWall(r, piece);
            default:
                return ReadShape(r, piece);
        }
    }

    void ReadShape(JsonReader& r, MapPiece& piece) {
        const bool modelAllowed = piece.kind == MapPieceKind::Block || piece.kind == MapPieceKind::Decor;
        const bool shapeAllowed = modelAllowed;
        if (modelAllowed && r.Has("model")) {
            r.WarnUnknownMembers({"kind", "name", "model", "position", "rotation"});
            piece.model = r.String("model", TextRule::NonEmpty);
            if (!piece.model.empty()) {
                if (auto bounds = ModelBounds(piece.model)) {
                    piece.modelMin = bounds->first;
                    piece.modelMax = bounds->second;
                    piece.size = piece.modelMax - piece.modelMin;
                } else {
                    r.AddError("model", "expected the address of a readable model, got " +
                                            Quoted(piece.model) + _lastModelProblem);
                }
            }
        } else {
            if (shapeAllowed)
                r.WarnUnknownMembers({"kind", "name", "position", "size", "rotation", "colour", "shape",
                                      "texture", "textureTile"});
            else
                r.WarnUnknownMembers(
                    {"kind", "name", "position", "size", "rotation", "colour", "texture", "textureTile"});
            piece.size = r.Vec3("size");
            if (r.Has("size") && !AllAbove(piece.size, 0.f))
                r.AddError("size", "expected every size above 0 metres, got " + Point(piece.size));
            piece.colour = r.Colour("colour");
            piece.texture = r.StringOr("texture", "");
            if (r.Has("textureTile")) piece.textureTile = r.Float("textureTile", ValueRange::AtLeast(0.f));
            if (shapeAllowed) piece.shape = r.EnumOr("shape", PrimitiveShape::Box, kShapeNames);
            piece.modelMin = Vec3(-piece.size.x * 0.5f, 0.f, -piece.size.z * 0.5f);
            piece.modelMax = Vec3(piece.size.x * 0.5f, piece.size.y, piece.size.z * 0.5f);
        }
        piece.position = r.Vec3("position");
        piece.rotation = r.Vec3Or("rotation", Vec3(0.f));
        const Quat rotation = piece.Rotation();
        if (piece.kind == MapPieceKind::Floor)
            piece.solids.push_back(MapBox::Hanging(piece.position, piece.size, rotation));
        else if (piece.kind == MapPieceKind::Block)
            piece.solids.push_back(MapBox::Placed(piece.modelMin, piece.modelMax, piece.position, rotation));
    }

    void ReadWall(JsonReader& r, MapPiece& wall) {
        r.WarnUnknownMembers(
            {"kind", "name", "position", "size", "rotation", "colour", "capColour", "openings"});
        wall.position = r.Vec3("position");
        wall.size = r.Vec3("size");
        wall.rotation = r.Vec3Or("rotation", Vec3(0.f));
        wall.colour = r.Colour("colour");
        wall.capColour = r.ColourOr("capColour", Color(0.f));
        if (r.Has("size") && !AllAbove(wall.size, 0.f)) {
            r.AddError("size", "expected every size above 0 metres, got " + Point(wall.size));
            return;
        }
        r.OptionalObjects("openings", [&](JsonReader& o) {
            o.WarnUnknownMembers({"at", "width", "height", "sill"});
            MapOpening opening;
            opening.at = o.Float("at");
            opening.width = o.Float("width", ValueRange::Above(0));
            opening.sill = o.FloatOr("sill", 0.f, ValueRange::AtLeast(0));
            opening.height = o.FloatOr("height", wall.size.y - opening.sill, ValueRange::Above(0));
            const float half = wall.size.x * 0.5f;
            if (opening.at - opening.width * 0.5f < -half - 1e-4f ||
                opening.at + opening.width * 0.5f > half + 1e-4f)
                o.AddError("expected an opening within the wall's " + Metres(wall.size.x) + " m, got " +
                           Metres(opening.at - opening.width * 0.5f) + " .. " +
                           Metres(opening.at + opening.width * 0.5f) + " from its centre");
            else if (opening.sill >= wall.size.y)
                o.AddError("sill", "expected a sill below the wall's top (" + Metres(wall.size.y) +
                                       " m), got " + Metres(opening.sill));
            for (const MapOpening& other : wall.openings)
                if (std::fabs(other.at - opening.at) < (other.width + opening.width) * 0.5f)
                    o.AddError(
                        "expected openings apart from each other, got one overlapping the opening at " +
                        Metres(other.at));
            wall.openings.push_back(opening);
        });
        const Quat rotation = wall.Rotation();
        for (const auto& [centre, size] : WallSegments(wall))
            wall.solids.push_back({wall.position + rotation * centre, size * 0.5f, rotation});
    }

    void ReadStairs(JsonReader& r, MapPiece& stairs) {
        r.WarnUnknownMembers({"kind", "name", "from", "to", "width", "steps", "colour"});
        stairs.from = r.Vec3("from");
        stairs.to = r.Vec3("to");
        stairs.width = r.Float("width", ValueRange::Above(0));
        stairs.steps = r.Int("steps", ValueRange::Between(0, 100));
        stairs.colour = r.Colour("colour");
        Vec3 run = stairs.to - stairs.from;
        const float rise = run.y;
        run.y = 0.f;
        const float length = glm::length(run);
        if (length < 0.3f || rise <= 0.f) {
            r.AddError("to", "expected the top at least 0.3 m away across and higher than \"from\", got " +
                                 Point(stairs.to));
            return;
        }
        const float slope = std::atan2(rise, length) * Mathf::Rad2Deg;
        if (slope > _map.navMesh.agentMaxSlope) {
            r.AddError("to", "expected stairs no steeper than the bots climb (" +
                                 ValueRange::FormatNumber(_map.navMesh.agentMaxSlope) + " degrees), got " +
                                 ValueRange::FormatNumber(std::round(slope)) + " degrees");
            return;
        }
        if (stairs.steps > 0 && rise / static_cast<float>(stairs.steps) > _map.navMesh.agentMaxClimb) {
            r.AddError("steps", "expected steps no higher than the bots climb (" +
                                    Metres(_map.navMesh.agentMaxClimb) + " m), got " +
                                    Metres(rise / static_cast<float>(stairs.steps)) + " m a step");
            return;
        }
        const Vec3 along = run / length;
        const Quat rotation = Quaternion::LookRotation(along);
        stairs.rotation = Quaternion::ToEuler(rotation);
        stairs.position = stairs.from;
        if (stairs.steps == 0) {
            // A slab whose top runs from `from` to `to`.
            constexpr float kThickness = 0.15f;
            const Quat tilt = Quaternion::LookRotation(stairs.to - stairs.from);
            const Vec3 centre = (stairs.from + stairs.to) * 0.5f - (tilt * Vector3::up) * (kThickness * 0.5f);
            stairs.solids.push_back(
                {centre, Vec3(stairs.width, kThickness, glm::length(stairs.to - stairs.from)) * 0.5f, tilt});
            return;
        }
        const float depth = length / static_cast<float>(stairs.steps);
        for (int i = 0; i < stairs.steps; ++i) {
            const float height = rise * static_cast<float>(i + 1) / static_cast<float>(stairs.steps);
            const Vec3 base = stairs.from + along * (depth * (static_cast<float>(i) + 0.5f));
            stairs.stepBoxes.push_back(MapBox::Standing(base, Vec3(stairs.width, height, depth), rotation));
        }
        stairs.solids = stairs.stepBoxes;
    }

    // --- props ---
    void ReadProps() {
        _root.Objects("props", [&](JsonReader& r) {
            r.WarnUnknownMembers({"prop", "position", "yaw"});
            MapProp prop;
            const std::string name = r.String("prop", TextRule::NonEmpty);
            prop.position = r.Vec3("position");
            prop.yaw = r.FloatOr("yaw", 0.f);
            if (name.empty()) return;
            prop.propConfig = _catalogue.props ? _catalogue.props->Find(name) : nullptr;
            if (!prop.propConfig) {
                r.AddError("prop", "unknown prop " + Quoted(name) + "; props are named in config/props.json");
                return;
            }
            auto bounds = ModelBounds(prop.propConfig->modelTemplate);
            if (!bounds) {
                r.AddError("prop", "the model of " + Quoted(name) + " cannot be read" + _lastModelProblem);
                return;
            }
            prop.modelMin = bounds->first;
            prop.modelMax = bounds->second;
            _map.props.push_back(prop);
            _propPointers.push_back(r.Pointer());
        });
    }

    // --- hiding places ---
    const RegionConfig* ReadRegionKind(JsonReader& r) {
        const std::string kind = r.String("region", TextRule::NonEmpty);
        if (kind.empty()) return nullptr;
        const RegionConfig* region = _catalogue.regions ? _catalogue.regions->Find(kind) : nullptr;
        if (!region)
            r.AddError("region",
                       "unknown region kind " + Quoted(kind) + "; kinds are named in config/regions.json");
        return region;
    }

    void ReadHideRegions() {
        _root.Objects("hideRegions", [&](JsonReader& r) {
            r.WarnUnknownMembers({"name", "region", "position", "size", "yaw"});
            MapHideRegion region;
            region.name = r.String("name", TextRule::NonEmpty);
            for (const MapHideRegion& other : _map.hideRegions)
                if (!region.name.empty() && other.name == region.name)
                    r.AddError("name", "another hide region is already called " + Quoted(region.name));
            region.regionConfig = ReadRegionKind(r);
            region.position = r.Vec3("position");
            region.size = r.Vec3("size");
            if (r.Has("size") && !AllAbove(region.size, 0.f))
                r.AddError("size", "expected every size above 0 metres, got " + Point(region.size));
            region.yaw = r.FloatOr("yaw", 0.f);
            _map.hideRegions.push_back(region);
        });
        if (_root.Member("hideRegions").Json().is_array() && _map.hideRegions.empty())
            _root.AddError("hideRegions", "expected at least one hide region, got none");
    }

    void ReadCantHideRegion() {
        _root.Object("cantHideRegion", [&](JsonReader& r) {
            r.WarnUnknownMembers({"region"});
            _map.cantHideRegion = ReadRegionKind(r);
            if (!_map.cantHideRegion) return;
            // Its props are handed out as misfits: one that fits a hiding place here is none.
            for (const PropConfig* prop : _map.cantHideRegion->fitProps)
                for (const MapHideRegion& region : _map.hideRegions)
                    if (region.regionConfig && region.regionConfig->Fits(prop)) {
                        r.AddWarning("its prop " + Quoted(prop->name) + " fits the hide region " +
                                     Quoted(region.name) + " (" + region.regionConfig->name +
                                     "): a hider given it there is not out of place");
                        break;
                    }
        });
    }

    // --- spawns and cameras ---
    MapPose ReadPose(JsonReader& r) {
        r.WarnUnknownMembers({"position", "yaw"});
        return {r.Vec3("position"), r.FloatOr("yaw", 0.f)};
    }

    void ReadSpawns() {
        _root.Object("playerSpawn", [&](JsonReader& r) { _map.playerSpawn = ReadPose(r); });
        _root.Objects("botSpawns", [&](JsonReader& r) { _map.botSpawns.push_back(ReadPose(r)); });
        _root.Object("botHunterSpawn", [&](JsonReader& r) { _map.botHunterSpawn = ReadPose(r); });
        _root.Object("playerHunterSpawn", [&](JsonReader& r) { _map.playerHunterSpawn = ReadPose(r); });
        if (!_root.Member("botSpawns").Json().is_array()) return;
        const size_t bots = _map.botSpawns.size();
        if (bots == 0) {
            _root.AddError("botSpawns", "expected at least one bot spawn, got none");
            return;
        }
        if (bots > _catalogue.nameCount)
            _root.AddError("botSpawns", std::to_string(bots) +
                                            " bots need as many names, the names list holds " +
                                            std::to_string(_catalogue.nameCount));
    }

    void ReadCamera(JsonReader& r) {
        r.WarnUnknownMembers({"position", "lookAt", "fieldOfView"});
        MapCamera& c = _map.overviewVCam;
        c.position = r.Vec3("position");
        c.lookAt = r.Vec3("lookAt");
        c.fieldOfView = r.FloatOr("fieldOfView", 50.f, ValueRange::Between(5, 120));
        if (r.Has("lookAt") && glm::length(c.lookAt - c.position) < 0.1f)
            r.AddError("lookAt", "expected a point away from the camera's position, got " + Point(c.lookAt));
    }

    void ReadDoor(JsonReader& r) {
        MapDoor& door = _map.door;
        door.position = r.Vec3("position");
        door.closeRot = r.Vec3("closeRot");
        door.openRot = r.Vec3("openRot");
        if (r.Has("model")) {
            r.WarnUnknownMembers({"position", "closeRot", "openRot", "model"});
            door.model = r.String("model", TextRule::NonEmpty);
            if (auto bounds = door.model.empty() ? std::nullopt : ModelBounds(door.model)) {
                door.modelMin = bounds->first;
                door.modelMax = bounds->second;
                door.size = door.modelMax - door.modelMin;
            } else if (!door.model.empty()) {
                r.AddError("model", "expected the address of a readable model, got " + Quoted(door.model) +
                                        _lastModelProblem);
            }
            return;
        }
        r.WarnUnknownMembers({"position", "closeRot", "openRot", "size", "colour"});
        door.size = r.Vec3("size");
        door.colour = r.Colour("colour");
        if (r.Has("size") && !AllAbove(door.size, 0.f))
            r.AddError("size", "expected every size above 0 metres, got " + Point(door.size));
        door.modelMin = Vec3(0.f, 0.f, -door.size.z * 0.5f);
        door.modelMax = Vec3(door.size.x, door.size.y, door.size.z * 0.5f);
    }

    // --- jumps ---
    void ReadTrampolines() {
        _root.OptionalObjects("trampolines", [&](JsonReader& r) {
            r.WarnUnknownMembers({"position", "yaw", "size", "destination", "arcHeight"});
            MapTrampoline t;
            t.position = r.Vec3("position");
            t.yaw = r.FloatOr("yaw", 0.f);
            t.size = r.Vec3Or("size", t.size);
            if (!AllAbove(t.size, 0.f))
                r.AddError("size", "expected every size above 0 metres, got " + Point(t.size));
            t.destination = r.Vec3("destination");
            t.arcHeight = r.FloatOr("arcHeight", t.arcHeight, ValueRange::AtLeast(0));
            _map.trampolines.push_back(t);
        });
    }

    void ReadNavLinks() {
        _root.OptionalObjects("navLinks", [&](JsonReader& r) {
            r.WarnUnknownMembers({"start", "end", "bidirectional"});
            _map.navLinks.push_back({r.Vec3("start"), r.Vec3("end"), r.BoolOr("bidirectional", false)});
        });
    }

    std::vector<Vec3> ReadPoints(std::string_view member, size_t least, std::string_view what,
                                 std::string_view why) {
        std::vector<Vec3> points = _root.List<Vec3>(member, [](JsonReader& item) { return item.AsVec3(); });
        if (_root.Member(member).Json().is_array() && points.size() < least)
            _root.AddError(member, "expected at least " + std::to_string(least) + " " + std::string(what) +
                                       std::string(why) + ", got " + std::to_string(points.size()));
        return points;
    }

    // --- the first level's aids ---
    void ReadTutorial() {
        const bool hasRegion = _root.Has("tutorialHideRegion"), hasLine = _root.Has("tutorialLine");
        if (!_map.isTutorialMap) {
            if (hasRegion)
                _root.Member("tutorialHideRegion").AddWarning("ignored: the map is not the tutorial map");
            if (hasLine) _root.Member("tutorialLine").AddWarning("ignored: the map is not the tutorial map");
            return;
        }
        const std::string name = _root.String("tutorialHideRegion", TextRule::NonEmpty);
        for (size_t i = 0; i < _map.hideRegions.size(); ++i)
            if (_map.hideRegions[i].name == name) _map.tutorialHideRegion = static_cast<int32_t>(i);
        if (!name.empty() && _map.tutorialHideRegion < 0)
            _root.AddError("tutorialHideRegion",
                           "expected the name of one of the hide regions, got " + Quoted(name));
        _root.Object("tutorialLine", [&](JsonReader& r) {
            r.WarnUnknownMembers({"paths", "width", "startColor", "endColor"});
            MapTutorialLine& line = _map.tutorialLine;
            line.paths = r.List<Vec3>("paths", [](JsonReader& item) { return item.AsVec3(); });
            if (r.Member("paths").Json().is_array() && line.paths.size() < 2)
                r.AddError("paths", "expected at least 2 points, got " + std::to_string(line.paths.size()));
            line.width = r.FloatOr("width", line.width, ValueRange::Above(0));
            line.startColor = r.ColourOr("startColor", line.startColor);
            line.endColor = r.ColourOr("endColor", line.endColor);
        });
    }

    // ---- Layout checks -------------------------------------------------------------------

    void CheckLayout() {
        ComputeBounds();
        CheckFloors();
        CheckProps();
        CheckHideRegions();
        CheckFittingProps();
        CheckStanding(_root.Member("playerSpawn"), "position", _map.playerSpawn.position, 0.3f);
        for (size_t i = 0; i < _map.botSpawns.size(); ++i)
            CheckStanding(_root.Member("botSpawns").Item(i), "position", _map.botSpawns[i].position, 0.3f);
        CheckStanding(_root.Member("botHunterSpawn"), "position", _map.botHunterSpawn.position, 0.3f);
        CheckStanding(_root.Member("playerHunterSpawn"), "position", _map.playerHunterSpawn.position, 0.3f);
        for (size_t i = 0; i < _map.starSpawns.size(); ++i)
            CheckStanding(_root.Member("starSpawns").Item(i), "", _map.starSpawns[i], 1.5f);
        for (size_t i = 0; i < _map.patrolPoints.size(); ++i)
            CheckStanding(_root.Member("patrolPoints").Item(i), "", _map.patrolPoints[i], 0.3f);
        CheckDoor();
        CheckTrampolines();
        for (size_t i = 0; i < _map.navLinks.size(); ++i) {
            JsonReader r = _root.Member("navLinks").Item(i);
            CheckStanding(r, "start", _map.navLinks[i].start, 0.3f);
            CheckStanding(r, "end", _map.navLinks[i].end, 0.3f);
        }
        CheckTutorial();
    }

    void ComputeBounds() {
        bool first = true;
        for (const MapPiece& piece : _map.geometry) {
            if (piece.kind != MapPieceKind::Floor) continue;
            for (const MapBox& box : piece.solids) {
                _map.boundsMin = first ? box.Min() : glm::min(_map.boundsMin, box.Min());
                _map.boundsMax = first ? box.Max() : glm::max(_map.boundsMax, box.Max());
                first = false;
            }
        }
    }

    // Two floor tops at one height flicker where they overlap.
    void CheckFloors() {
        for (size_t i = 0; i < _map.geometry.size(); ++i) {
            const MapPiece& a = _map.geometry[i];
            if (a.kind != MapPieceKind::Floor) continue;
            for (size_t j = i + 1; j < _map.geometry.size(); ++j) {
                const MapPiece& b = _map.geometry[j];
                if (b.kind != MapPieceKind::Floor || std::fabs(a.position.y - b.position.y) >= kFloorFlicker)
                    continue;
                MapBox ta = a.solids[0], tb = b.solids[0];
                ta.halfExtents.y = tb.halfExtents.y = 0.01f;
                ta.center = a.position;
                tb.center = b.position;
                if (ta.Overlaps(tb, 0.001f))
                    PieceReader(j).AddError(
                        "position", "overlaps the floor " + PieceName(i) +
                                        " at the same height: their tops would flicker; raise one a little");
            }
        }
    }

    void CheckProps() {
        for (size_t i = 0; i < _map.props.size(); ++i) {
            const MapProp& prop = _map.props[i];
            JsonReader r = PropReader(i);
            const std::string name = prop.propConfig->name;
            const std::optional<float> support = SupportBelow(prop.position, static_cast<int>(i));
            if (!support) {
                r.AddError("position", "the " + name + " at " + Point(prop.position) +
                                           " has nothing under it: it lies outside the map's floors");
                continue;
            }
            if (prop.position.y > *support + kSupportTolerance) {
                r.AddError("position", "the " + name + " floats " + Metres(prop.position.y - *support) +
                                           " m above what is under it (at " + Metres(*support) + ")");
                continue;
            }
            if (prop.position.y < *support - kSupportTolerance) {
                r.AddError("position", "the " + name + " sinks " + Metres(*support - prop.position.y) +
                                           " m into what is under it (its top is at " + Metres(*support) +
                                           ")");
                continue;
            }
            const MapBox box = prop.Box();
            bool cut = false;
            for (size_t j = 0; j < i && !cut; ++j)
                if (box.Overlaps(_map.props[j].Box(), kOverlapShrink)) {
                    r.AddError("position", "the " + name + " cuts into the " +
                                               _map.props[j].propConfig->name + " at " + _propPointers[j]);
                    cut = true;
                }
            for (size_t p = 0; p < _map.geometry.size() && !cut; ++p) {
                const MapPiece& piece = _map.geometry[p];
                if (piece.kind != MapPieceKind::Wall && piece.kind != MapPieceKind::Block &&
                    piece.kind != MapPieceKind::Stairs)
                    continue;
                for (const MapBox& solid : piece.solids)
                    if (!cut && box.Overlaps(solid, kOverlapShrink)) {
                        r.AddError("position", "the " + name + " cuts into the " + KindName(piece.kind) +
                                                   " " + PieceName(p));
                        cut = true;
                    }
            }
        }
    }

    void CheckHideRegions() {
        for (size_t i = 0; i < _map.hideRegions.size(); ++i) {
            const MapHideRegion& region = _map.hideRegions[i];
            JsonReader r = _root.Member("hideRegions").Item(i);
            const std::optional<float> floor = _map.SurfaceBelow(region.position + Vec3(0.f, 0.3f, 0.f), 0.f);
            if (!floor) {
                r.AddError("position",
                           "the region " + Quoted(region.name) + " has no floor under its centre");
            } else if (region.position.y > *floor + 0.05f) {
                r.AddError("position", "the region " + Quoted(region.name) + " starts " +
                                           Metres(region.position.y - *floor) +
                                           " m above the floor: a hider standing there is not inside it");
            } else if (region.position.y + region.size.y < *floor + 0.5f) {
                r.AddError("size", "the region " + Quoted(region.name) + " ends below 0.5 m over the floor");
            }
        }
    }

    // One different prop for the player and one for each bot (classic hiding, hunter phase and
    // collect mode all hand them out without repeats).
    void CheckFittingProps() {
        const size_t bots = _map.botSpawns.size();
        const size_t props = _map.FittingProps().size();
        if (props < bots + 1)
            _root.AddError("botSpawns",
                           std::to_string(bots) + " bots and the player need " + std::to_string(bots + 1) +
                               " different fitting props; the hide regions offer " + std::to_string(props));
        if (_map.tutorialHideRegion >= 0 && _map.FittingProps(true).size() < bots)
            _root.AddError(
                "tutorialHideRegion",
                "on the first level the bots wear props of the other regions: " + std::to_string(bots) +
                    " bots need as many, they offer " + std::to_string(_map.FittingProps(true).size()));
    }

    // Something that stands at `point` (a character, a star): over a floor, not far above it,
    // and not inside anything solid.
    void CheckStanding(JsonReader r, std::string_view member, const Vec3& point, float maxAbove) {
        auto fail = [&](const std::string& message) {
            if (member.empty())
                r.AddError(message);
            else
                r.AddError(member, message);
        };
        const std::optional<float> floor = _map.SurfaceBelow(point, 0.3f);
        if (!floor) return fail(Point(point) + " has no floor under it: it lies outside the map");
        if (point.y - *floor > maxAbove)
            return fail(Point(point) + " is " + Metres(point.y - *floor) + " m above the floor under it");
        const MapBox body =
            MapBox::Standing(Vec3(point.x, *floor + 0.1f, point.z),
                             Vec3(MapData::kStandingClearance * 2.f, 1.4f, MapData::kStandingClearance * 2.f),
                             Quaternion::identity);
        for (size_t i = 0; i < _map.props.size(); ++i)
            if (body.Overlaps(_map.props[i].Box()))
                return fail(Point(point) + " is inside the " + _map.props[i].propConfig->name + " at " +
                            _propPointers[i]);
        for (size_t p = 0; p < _map.geometry.size(); ++p) {
            const MapPiece& piece = _map.geometry[p];
            if (piece.kind != MapPieceKind::Wall && piece.kind != MapPieceKind::Block) continue;
            for (const MapBox& solid : piece.solids)
                if (body.Overlaps(solid))
                    return fail(Point(point) + " is inside the " + KindName(piece.kind) + " " + PieceName(p));
        }
    }

    void CheckDoor() {
        const MapBox closed = _map.door.ClosedBox();
        for (const MapPiece& wall : _map.geometry) {
            if (wall.kind != MapPieceKind::Wall) continue;
            const Quat rotation = wall.Rotation();
            for (const MapOpening& o : wall.openings) {
                const float height = std::min(o.height, wall.size.y - o.sill);
                const MapBox hole{wall.position + rotation * Vec3(o.at, o.sill + height * 0.5f, 0.f),
                                  Vec3(o.width, height, wall.size.z) * 0.5f, rotation};
                if (hole.Contains(closed.center, 0.15f)) return;
            }
        }
        _root.Member("door").AddError(
            "position", "the closed door at " + Point(_map.door.position) + " stands in no wall opening");
    }

    void CheckTrampolines() {
        for (size_t i = 0; i < _map.trampolines.size(); ++i) {
            const MapTrampoline& t = _map.trampolines[i];
            JsonReader r = _root.Member("trampolines").Item(i);
            const std::optional<float> floor = _map.SurfaceBelow(t.position, 0.3f);
            if (!floor || std::fabs(*floor - t.position.y) > kSupportTolerance) {
                r.AddError("position", "the pad at " + Point(t.position) + " does not stand on a floor");
                continue;
            }
            Vec3 away = t.destination - t.position;
            away.y = 0.f;
            if (glm::length(away) < std::max(t.size.x, t.size.z) * 0.5f + 0.5f) {
                r.AddError("destination",
                           "the landing " + Point(t.destination) +
                               " is on the pad itself: a character would jump again and again");
                continue;
            }
            CheckStanding(r, "destination", t.destination, 0.3f);
        }
    }

    void CheckTutorial() {
        if (_map.tutorialHideRegion < 0) return;
        const MapHideRegion& region = _map.hideRegions[static_cast<size_t>(_map.tutorialHideRegion)];
        const MapBox box = region.Box();
        // The first level looks at where the player stands only after a trampoline landing.
        bool landsInside = false;
        for (const MapTrampoline& t : _map.trampolines)
            landsInside = landsInside || box.Contains(t.destination, 0.05f);
        if (!landsInside)
            _root.AddError("tutorialHideRegion",
                           "no trampoline lands in the region " + Quoted(region.name) +
                               ": the first level checks the player's place after a landing");
        const std::vector<Vec3>& paths = _map.tutorialLine.paths;
        if (!paths.empty()) {
            const Vec3 local = box.ToLocal(paths.front());
            if (std::fabs(local.x) > box.halfExtents.x + 0.05f ||
                std::fabs(local.z) > box.halfExtents.z + 0.05f)
                _root.Member("tutorialLine")
                    .Member("paths")
                    .Item(0)
                    .AddError("expected the guide path to start in the region " + Quoted(region.name) +
                              " (it runs from the goal back to the player), got " + Point(paths.front()));
        }
    }

    // ---- Lookups -------------------------------------------------------------------------

    // The top of whatever a prop at `base` stands on: floors, stairs, blocks and other props.
    std::optional<float> SupportBelow(const Vec3& base, int skipProp) const {
        std::optional<float> best = _map.SurfaceBelow(base, 0.3f);
        for (size_t i = 0; i < _map.props.size(); ++i) {
            if (static_cast<int>(i) == skipProp) continue;
            if (auto top = _map.props[i].Box().TopAt(base.x, base.z); top && *top <= base.y + 0.3f)
                best = best ? std::max(*best, *top) : *top;
        }
        return best;
    }

    std::optional<std::pair<Vec3, Vec3>> ModelBounds(const std::string& address) {
        _lastModelProblem.clear();
        if (!_catalogue.models) {
            _lastModelProblem = " (no model library to read it)";
            return std::nullopt;
        }
        if (auto it = _boundsCache.find(address); it != _boundsCache.end()) return it->second;
        AssetErrors problems;
        std::shared_ptr<const Model> model = _catalogue.models->Load(address, problems);
        if (!model) {
            _lastModelProblem = problems.Errors().empty() ? "" : " (" + problems.Errors().front() + ")";
            return std::nullopt;
        }
        const Bounds bounds = model->RestBounds();
        auto result =
            bounds.empty ? std::make_pair(Vec3(0.f), Vec3(0.f)) : std::make_pair(bounds.min, bounds.max);
        _boundsCache[address] = result;
        return result;
    }

    JsonReader PieceReader(size_t index) const {
        return _root.Member("geometry").Item(IndexIn(_geometryPointers, index));
    }
    JsonReader PropReader(size_t index) const {
        return _root.Member("props").Item(IndexIn(_propPointers, index));
    }
    // Pieces and props that failed to read are left out, so their list index is taken back
    // from the pointer they were read at.
    static size_t IndexIn(const std::vector<std::string>& pointers, size_t index) {
        const std::string& pointer = pointers[index];
        return static_cast<size_t>(std::stoul(pointer.substr(pointer.rfind('/') + 1)));
    }
    std::string PieceName(size_t index) const {
        const MapPiece& piece = _map.geometry[index];
        return piece.name.empty() ? _geometryPointers[index] : Quoted(piece.name);
    }

    JsonReader _root;
    const MapCatalogue& _catalogue;
    AssetErrors& _errors;
    MapData _map;
    std::vector<std::string> _geometryPointers;  // where each read piece came from
    std::vector<std::string> _propPointers;
    std::unordered_map<std::string, std::pair<Vec3, Vec3>> _boundsCache;
    std::string _lastModelProblem;
};

size_t CountNames(const std::string& nameListJson) {
    const auto parsed = nlohmann::json::parse(nameListJson, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("names") ||
        !parsed["names"].is_array())
        return 0;
    return parsed["names"].size();
}

}  // namespace

// ---- Entry points ----------------------------------------------------------------------------

MapCatalogue MapCatalogue::Of(const GameConfig& config, ModelLibrary& models) {
    MapCatalogue catalogue;
    catalogue.props = &config.propConfigGroup;
    catalogue.regions = &config.regionConfigGroup;
    catalogue.nameCount = CountNames(config.extraFeatureConfig.nameList);
    catalogue.models = &models;
    return catalogue;
}

std::vector<const PropConfig*> MapData::FittingProps(bool withoutTutorialRegion) const {
    std::vector<const PropConfig*> fitting;
    for (size_t i = 0; i < hideRegions.size(); ++i) {
        if (withoutTutorialRegion && static_cast<int32_t>(i) == tutorialHideRegion) continue;
        if (!hideRegions[i].regionConfig) continue;
        for (const PropConfig* prop : hideRegions[i].regionConfig->fitProps)
            if (std::find(fitting.begin(), fitting.end(), prop) == fitting.end()) fitting.push_back(prop);
    }
    return fitting;
}

std::optional<float> MapData::SurfaceBelow(const Vec3& point, float reach) const {
    std::optional<float> best;
    for (const MapPiece& piece : geometry) {
        if (piece.kind == MapPieceKind::Wall || piece.kind == MapPieceKind::Decor) continue;
        for (const MapBox& box : piece.solids)
            if (auto top = box.TopAt(point.x, point.z); top && *top <= point.y + reach)
                best = best ? std::max(*best, *top) : *top;
    }
    return best;
}

std::shared_ptr<const MapData> MapData::Parse(const AssetHandle& asset, const MapCatalogue& catalogue,
                                              AssetErrors& errors) {
    if (!asset) {
        errors.AddErrorLine("MapData::Parse: no map document (the load failed or was not made)");
        return nullptr;
    }
    return MapReader(asset, catalogue, errors).Read();
}

/*
 * Turns the JSON document of a map into a MapData, or into null when an error was added on the
 * way. Read() runs the sections in a fixed order, since later ones look at what earlier ones
 * stored in _map: stairs need the bots' limits, and the cantHideRegion and tutorial sections need
 * the hide regions. Sections report into one error list and mostly carry on, so a single read can
 * show many problems; Read() compares the length of that list to decide the outcome. It moves _map
 * out at the end, so a reader serves one successful read.
 */
#include "game/match/MapReader.h"

// Sections: the document's top level; geometry; props; hiding places; spawns and cameras; jumps;
// the first level's aids; model bounds. The layout checks (MapLayoutCheck) run after a clean read.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/ModelLibrary.h"
#include "game/core/PropConfigGroup.h"
#include "game/core/RegionConfigGroup.h"
#include "game/match/GameLayers.h"
#include "game/match/MapGeometry.h"
#include "game/match/MapLayoutCheck.h"
#include "game/match/MapText.h"

using MapText::Metres;
using MapText::Point;
using MapText::Quoted;

namespace {

constexpr float kMinStairsRun = 0.3f;     // metres across from bottom to top
constexpr float kMinLookDistance = 0.1f;  // metres between a camera and the point it looks at
constexpr float kNoLength = 1e-4f;        // metres; shorter counts as zero

// The description lists the same names the function below it accepts, so a new kind has to be
// added to both, and to the switch in ReadPiece if it needs its own members.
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

// A name that parses but stands for a shape that is not closed is turned down just like an unknown
// name.
const EnumNames<PrimitiveShape> kShapeNames{"shape (box, cylinder, sphere, capsule, cone)",
                                            [](std::string_view name) -> std::optional<PrimitiveShape> {
                                                auto shape = ParsePrimitiveShape(name);
                                                if (shape && IsClosedShape(*shape)) return shape;
                                                return std::nullopt;
                                            },
                                            {}};

// Runs read and answers whether it added no error.
template <class F>
bool Clean(AssetErrors& errors, F&& read) {
    // Just the growth of the list while `read` runs counts; errors that were there before do not
    // matter.
    const size_t before = errors.Errors().size();
    read();
    return errors.Errors().size() == before;
}

// The comparison is strict, so a size of exactly `min` fails; a NaN fails too, since it compares
// false.
bool AllAbove(const Vec3& v, float min) { return v.x > min && v.y > min && v.z > min; }

}  // namespace

MapReader::MapReader(const AssetHandle& asset, const MapCatalogue& catalogue, AssetErrors& errors)
    : _root(asset, errors), _catalogue(catalogue), _errors(errors) {
    // Set here because no section reads it; later checks name the map file in their errors through
    // this field.
    _map.file = asset.File();
}

std::shared_ptr<const MapData> MapReader::Read() {
    // The caller's list may already hold errors from other files, so success means that it has not
    // grown, not that it is empty.
    const size_t before = _errors.Errors().size();
    // Each section looks up members of the root, so a document that is an array or a number stops
    // here with one error.
    if (!_root.Json().is_object()) {
        _root.AddError("expected an object, got " + JsonReader::Describe(_root.Json()));
        return nullptr;
    }
    // A misspelt member is a warning, not an error. "notes" is on the list although no section
    // reads it, so it passes without a warning and does not reach the map.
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
    // Has to come before the geometry: ReadStairs compares slope and step height with the limits
    // stored here.
    ReadNavMesh();
    ReadGeometry();
    ReadProps();
    // Has to come before ReadCantHideRegion and ReadTutorial, which both search the hide regions.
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
    std::tie(_map.boundsMin, _map.boundsMax) = MapGeometry::FloorBounds(_map.geometry);
    // The bounds are set just above because the check receives the whole map. It also gets _where,
    // which holds the JSON pointer of each stored piece and prop. The layout check may add errors
    // of its own, hence the second comparison after it.
    MapLayoutCheck(_map, _root, _where).Run();
    if (_errors.Errors().size() != before) return nullptr;
    return std::make_shared<const MapData>(std::move(_map));
}

// --- top-level settings ---
void MapReader::ReadPropLayer() {
    _map.propLayer = _root.String("propLayer", TextRule::NonEmpty);
    // An empty name already breaks the NonEmpty rule above; skipping it here avoids a second
    // message for the same fault.
    if (!_map.propLayer.empty() && !GameLayers::IsKnown(_map.propLayer))
        _root.AddError("propLayer", "expected a layer of the game (\"" + std::string(GameLayers::Prop) +
                                        "\", \"" + std::string(GameLayers::Obstacle) +
                                        "\", \"Default\" ...), got " + Quoted(_map.propLayer));
}

void MapReader::ReadLighting() {
    _root.OptionalObject("lighting", [&](JsonReader& r) {
        r.WarnUnknownMembers({"keyLightDirection", "keyLightColor", "keyLightIntensity", "ambientSkyColor",
                              "ambientGroundColor", "backgroundColor"});
        MapLighting& l = _map.lighting;
        // The struct's own values serve as defaults, so a section that names one member leaves the
        // others as they were.
        l.keyLightDirection = r.Vec3Or("keyLightDirection", l.keyLightDirection);
        // Normalising a zero vector would divide by zero. The default is put back so that the line
        // after the section has a proper direction to work on, even though the error makes the
        // read fail.
        if (glm::length(l.keyLightDirection) < kNoLength) {
            r.AddError("keyLightDirection", "expected a direction, got a zero vector");
            l.keyLightDirection = MapLighting{}.keyLightDirection;
        }
        l.keyLightColor = r.ColourOr("keyLightColor", l.keyLightColor);
        l.keyLightIntensity = r.FloatOr("keyLightIntensity", l.keyLightIntensity, ValueRange::Between(0, 4));
        l.ambientSkyColor = r.ColourOr("ambientSkyColor", l.ambientSkyColor);
        l.ambientGroundColor = r.ColourOr("ambientGroundColor", l.ambientGroundColor);
        l.backgroundColor = r.ColourOr("backgroundColor", l.backgroundColor);
    });
    // Done outside the callback so that the default direction is brought to unit length too when
    // the map has no lighting section.
    _map.lighting.keyLightDirection = glm::normalize(_map.lighting.keyLightDirection);
}

void MapReader::ReadNavMesh() {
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
void MapReader::ReadGeometry() {
    const size_t before = _errors.Errors().size();
    bool anyFloor = false;
    _root.Objects("geometry", [&](JsonReader& r) {
        MapPiece piece;
        // A piece with any error is dropped whole. Pieces and their pointers are stored together,
        // so index i means the same piece in _map.geometry and _where.geometry; anything that
        // skips or reorders one list must do so in both.
        if (!Clean(_errors, [&] { ReadPiece(r, piece); })) return;
        anyFloor = anyFloor || piece.kind == MapPieceKind::Floor;
        _map.geometry.push_back(std::move(piece));
        _where.geometry.push_back(r.Pointer());
    });
    // The missing floor is reported just when the section added no other error, because a floor
    // that failed to read was dropped above and would otherwise cause a second, misleading
    // message.
    if (_root.Member("geometry").Json().is_array() && !anyFloor && _errors.Errors().size() == before)
        _root.AddError("geometry", "expected at least one floor (kind \"floor\")");
}

void MapReader::ReadPiece(JsonReader& r, MapPiece& piece) {
    // The kind decides which members are allowed, so without a readable one nothing more of the
    // piece is read.
    if (!Clean(_errors, [&] { piece.kind = r.Enum("kind", kKindNames); })) return;
    piece.name = r.StringOr("name", "");
    switch (piece.kind) {
        case MapPieceKind::Stairs:
            return ReadStairs(r, piece);
        case MapPieceKind::Wall:
            return ReadWall(r, piece);
        // Floor, block and decor share this path; ReadShape tells them apart by what each may
        // hold.
        default:
            return ReadShape(r, piece);
    }
}

void MapReader::ReadShape(JsonReader& r, MapPiece& piece) {
    // A block or decor may take its form from a model or a named shape. A floor may have neither:
    // a "model" on it is not read and gets the unknown member warning.
    const bool modelAllowed = piece.kind == MapPieceKind::Block || piece.kind == MapPieceKind::Decor;
    const bool shapeAllowed = modelAllowed;
    if (modelAllowed && r.Has("model")) {
        r.WarnUnknownMembers({"kind", "name", "model", "position", "rotation"});
        piece.model = r.String("model", TextRule::NonEmpty);
        if (!piece.model.empty()) {
            if (auto bounds = ModelBounds(piece.model)) {
                piece.modelMin = bounds->first;
                piece.modelMax = bounds->second;
                // A model brings its own size, which is why "size" is not among the members
                // accepted next to "model".
                piece.size = piece.modelMax - piece.modelMin;
            } else {
                r.AddError("model", "expected the address of a readable model, got " + Quoted(piece.model) +
                                        _lastModelProblem);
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
        // A missing size is left to the read above; this test speaks up just for a size that is
        // there but not positive.
        if (r.Has("size") && !AllAbove(piece.size, 0.f))
            r.AddError("size", "expected every size above 0 metres, got " + Point(piece.size));
        piece.colour = r.Colour("colour");
        piece.texture = r.StringOr("texture", "");
        if (r.Has("textureTile")) piece.textureTile = r.Float("textureTile", ValueRange::AtLeast(0.f));
        if (shapeAllowed) piece.shape = r.EnumOr("shape", PrimitiveShape::Box, kShapeNames);
        // The origin is the middle of the bottom face: a size of (2, 1, 4) gives the corners (-1,
        // 0, -2) and (1, 1, 2).
        piece.modelMin = Vec3(-piece.size.x * 0.5f, 0.f, -piece.size.z * 0.5f);
        piece.modelMax = Vec3(piece.size.x * 0.5f, piece.size.y, piece.size.z * 0.5f);
    }
    piece.position = r.Vec3("position");
    piece.rotation = r.Vec3Or("rotation", Vec3(0.f));
    // Comes last because the piece must have its bounds, position and rotation before its solids
    // are made from it.
    MapGeometry::AddShapeSolids(piece);
}

void MapReader::ReadWall(JsonReader& r, MapPiece& wall) {
    r.WarnUnknownMembers({"kind", "name", "position", "size", "rotation", "colour", "capColour", "openings"});
    wall.position = r.Vec3("position");
    wall.size = r.Vec3("size");
    wall.rotation = r.Vec3Or("rotation", Vec3(0.f));
    wall.colour = r.Colour("colour");
    wall.capColour = r.ColourOr("capColour", Color(0.f));
    if (r.Has("size") && !AllAbove(wall.size, 0.f)) {
        r.AddError("size", "expected every size above 0 metres, got " + Point(wall.size));
        // The openings are measured against the wall's size, so they are not read when that size
        // is unusable.
        return;
    }
    r.OptionalObjects("openings", [&](JsonReader& o) {
        o.WarnUnknownMembers({"at", "width", "height", "sill"});
        MapOpening opening;
        opening.at = o.Float("at");
        opening.width = o.Float("width", ValueRange::Above(0));
        opening.sill = o.FloatOr("sill", 0.f, ValueRange::AtLeast(0));
        // Without a height the opening runs from its sill to the wall's top: in a wall 2.5 m high,
        // a sill at 0.9 m gives 1.6 m.
        opening.height = o.FloatOr("height", wall.size.y - opening.sill, ValueRange::Above(0));
        const float half = wall.size.x * 0.5f;
        // `at` counts from the wall's centre. In a wall 4 m long, an opening 1 m wide at 1.6 would
        // end at 2.1, past the half length of 2, and is refused. kNoLength lets one that ends
        // exactly at the wall's edge pass despite rounding.
        if (opening.at - opening.width * 0.5f < -half - kNoLength ||
            opening.at + opening.width * 0.5f > half + kNoLength)
            o.AddError("expected an opening within the wall's " + Metres(wall.size.x) + " m, got " +
                       Metres(opening.at - opening.width * 0.5f) + " .. " +
                       Metres(opening.at + opening.width * 0.5f) + " from its centre");
        else if (opening.sill >= wall.size.y)
            o.AddError("sill", "expected a sill below the wall's top (" + Metres(wall.size.y) + " m), got " +
                                   Metres(opening.sill));
        // Two openings overlap when their centres are nearer than half their widths together: two
        // of 1 m clash at 0.8 m apart and may touch at 1 m. Heights are not compared, so one
        // opening above another is refused as well.
        for (const MapOpening& other : wall.openings)
            if (std::fabs(other.at - opening.at) < (other.width + opening.width) * 0.5f)
                o.AddError("expected openings apart from each other, got one overlapping the opening at " +
                           Metres(other.at));
        // Stored even after an error, so that later openings are compared with it too;
        // ReadGeometry drops the whole wall in that case.
        wall.openings.push_back(opening);
    });
    MapGeometry::AddWallSolids(wall);
}

void MapReader::ReadStairs(JsonReader& r, MapPiece& stairs) {
    r.WarnUnknownMembers({"kind", "name", "from", "to", "width", "steps", "colour"});
    stairs.from = r.Vec3("from");
    stairs.to = r.Vec3("to");
    stairs.width = r.Float("width", ValueRange::Above(0));
    stairs.steps = r.Int("steps", ValueRange::Between(0, 100));
    stairs.colour = r.Colour("colour");
    Vec3 run = stairs.to - stairs.from;
    const float rise = run.y;
    // With the height taken out, `run` is the distance across, which the slope and the minimum run
    // are based on.
    run.y = 0.f;
    const float length = glm::length(run);
    // The message spells out kMinStairsRun as 0.3 m, so both have to change together.
    if (length < kMinStairsRun || rise <= 0.f) {
        r.AddError("to", "expected the top at least 0.3 m away across and higher than \"from\", got " +
                             Point(stairs.to));
        return;
    }
    // A rise of 3 m over 4 m across gives about 36.9 degrees. The exact value is compared;
    // rounding is for the message alone, so a slope just over the limit can be shown as equal to
    // it.
    const float slope = std::atan2(rise, length) * Mathf::Rad2Deg;
    if (slope > _map.navMesh.agentMaxSlope) {
        r.AddError("to", "expected stairs no steeper than the bots climb (" +
                             ValueRange::FormatNumber(_map.navMesh.agentMaxSlope) + " degrees), got " +
                             ValueRange::FormatNumber(std::round(slope)) + " degrees");
        return;
    }
    // With 0 steps there is no step height to test, and the check on steps also keeps the division
    // from hitting zero. A rise of 3 m in 15 steps makes 0.2 m a step.
    if (stairs.steps > 0 && rise / static_cast<float>(stairs.steps) > _map.navMesh.agentMaxClimb) {
        r.AddError("steps", "expected steps no higher than the bots climb (" +
                                Metres(_map.navMesh.agentMaxClimb) + " m), got " +
                                Metres(rise / static_cast<float>(stairs.steps)) + " m a step");
        return;
    }
    MapGeometry::AddStairs(stairs);
}

// --- props ---
void MapReader::ReadProps() {
    _root.Objects("props", [&](JsonReader& r) {
        r.WarnUnknownMembers({"prop", "position", "yaw"});
        MapProp prop;
        const std::string name = r.String("prop", TextRule::NonEmpty);
        prop.position = r.Vec3("position");
        prop.yaw = r.FloatOr("yaw", 0.f);
        // Leaves after position and yaw have been read, so their errors are reported along with
        // that of the name.
        if (name.empty()) return;
        // Without a prop group in the catalogue, each prop named in the map counts as unknown.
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
        // Prop and pointer are stored together, as for the geometry, so that both lists share
        // their indices.
        _map.props.push_back(prop);
        _where.props.push_back(r.Pointer());
    });
}

// --- hiding places ---
const RegionConfig* MapReader::ReadRegionKind(JsonReader& r) {
    // Null means that the kind could not be resolved and an error was added, so callers must be
    // ready for it. The pointer is borrowed from the catalogue: what it points at has to outlive a
    // map that keeps it.
    const std::string kind = r.String("region", TextRule::NonEmpty);
    if (kind.empty()) return nullptr;
    const RegionConfig* region = _catalogue.regions ? _catalogue.regions->Find(kind) : nullptr;
    if (!region)
        r.AddError("region",
                   "unknown region kind " + Quoted(kind) + "; kinds are named in config/regions.json");
    return region;
}

void MapReader::ReadHideRegions() {
    _root.Objects("hideRegions", [&](JsonReader& r) {
        r.WarnUnknownMembers({"name", "region", "position", "size", "yaw"});
        MapHideRegion region;
        region.name = r.String("name", TextRule::NonEmpty);
        // Names must be unique because the tutorial finds its region by name. Empty ones are left
        // out, having been reported already.
        for (const MapHideRegion& other : _map.hideRegions)
            if (!region.name.empty() && other.name == region.name)
                r.AddError("name", "another hide region is already called " + Quoted(region.name));
        region.regionConfig = ReadRegionKind(r);
        region.position = r.Vec3("position");
        region.size = r.Vec3("size");
        if (r.Has("size") && !AllAbove(region.size, 0.f))
            r.AddError("size", "expected every size above 0 metres, got " + Point(region.size));
        region.yaw = r.FloatOr("yaw", 0.f);
        // Kept even with errors, so that duplicates of it are still noticed, the tutorial can
        // still find its name, and the list does not look empty to the test below.
        _map.hideRegions.push_back(region);
    });
    if (_root.Member("hideRegions").Json().is_array() && _map.hideRegions.empty())
        _root.AddError("hideRegions", "expected at least one hide region, got none");
}

void MapReader::ReadCantHideRegion() {
    _root.Object("cantHideRegion", [&](JsonReader& r) {
        r.WarnUnknownMembers({"region"});
        _map.cantHideRegion = ReadRegionKind(r);
        if (!_map.cantHideRegion) return;
        // Its props are handed out as misfits: one that fits a hiding place here is none.
        for (const PropConfig* prop : _map.cantHideRegion->fitProps)
            for (const MapHideRegion& region : _map.hideRegions)
                if (region.regionConfig && region.regionConfig->Fits(prop)) {
                    // A warning, so the map still reads. The break below ends the search at the
                    // first region that fits, which limits this to one message for each prop.
                    r.AddWarning("its prop " + Quoted(prop->name) + " fits the hide region " +
                                 Quoted(region.name) + " (" + region.regionConfig->name +
                                 "): a hider given it there is not out of place");
                    break;
                }
    });
}

// --- spawns and cameras ---
MapPose MapReader::ReadPose(JsonReader& r) {
    r.WarnUnknownMembers({"position", "yaw"});
    return {r.Vec3("position"), r.FloatOr("yaw", 0.f)};
}

void MapReader::ReadSpawns() {
    _root.Object("playerSpawn", [&](JsonReader& r) { _map.playerSpawn = ReadPose(r); });
    _root.Objects("botSpawns", [&](JsonReader& r) { _map.botSpawns.push_back(ReadPose(r)); });
    _root.Object("botHunterSpawn", [&](JsonReader& r) { _map.botHunterSpawn = ReadPose(r); });
    _root.Object("playerHunterSpawn", [&](JsonReader& r) { _map.playerHunterSpawn = ReadPose(r); });
    // A member that is missing or of another type is a matter for the read above; counting is
    // meaningful for an array alone.
    if (!_root.Member("botSpawns").Json().is_array()) return;
    const size_t bots = _map.botSpawns.size();
    if (bots == 0) {
        _root.AddError("botSpawns", "expected at least one bot spawn, got none");
        return;
    }
    // Each bot takes a name of its own: 5 bots with a list of 4 names is an error, 4 with 4 is
    // not.
    if (bots > _catalogue.nameCount)
        _root.AddError("botSpawns", std::to_string(bots) + " bots need as many names, the names list holds " +
                                        std::to_string(_catalogue.nameCount));
}

void MapReader::ReadCamera(JsonReader& r) {
    r.WarnUnknownMembers({"position", "lookAt", "fieldOfView"});
    MapCamera& c = _map.overviewVCam;
    c.position = r.Vec3("position");
    c.lookAt = r.Vec3("lookAt");
    c.fieldOfView = r.FloatOr("fieldOfView", 50.f, ValueRange::Between(5, 120));
    // Two points closer than kMinLookDistance give no dependable direction to look in.
    if (r.Has("lookAt") && glm::length(c.lookAt - c.position) < kMinLookDistance)
        r.AddError("lookAt", "expected a point away from the camera's position, got " + Point(c.lookAt));
}

void MapReader::ReadDoor(JsonReader& r) {
    MapDoor& door = _map.door;
    // These three belong to both forms of door. The unknown member warning waits until the form is
    // known, as a door with a model may not give a size or colour.
    door.position = r.Vec3("position");
    door.closeRot = r.Vec3("closeRot");
    door.openRot = r.Vec3("openRot");
    if (r.Has("model")) {
        r.WarnUnknownMembers({"position", "closeRot", "openRot", "model"});
        door.model = r.String("model", TextRule::NonEmpty);
        // An empty address is not looked up, since the NonEmpty rule covers it; the else branch
        // leaves it out for the same reason.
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
    // Unlike a shape's, the door's origin lies at one end of its width: a size of (0.9, 2, 0.1)
    // gives the corners (0, 0, -0.05) and (0.9, 2, 0.05).
    door.modelMin = Vec3(0.f, 0.f, -door.size.z * 0.5f);
    door.modelMax = Vec3(door.size.x, door.size.y, door.size.z * 0.5f);
}

// --- jumps ---
void MapReader::ReadTrampolines() {
    _root.OptionalObjects("trampolines", [&](JsonReader& r) {
        r.WarnUnknownMembers({"position", "yaw", "size", "destination", "arcHeight"});
        MapTrampoline t;
        t.position = r.Vec3("position");
        t.yaw = r.FloatOr("yaw", 0.f);
        t.size = r.Vec3Or("size", t.size);
        // No test for the member's presence is needed here: when size is missing, the default from
        // the struct is what gets checked.
        if (!AllAbove(t.size, 0.f))
            r.AddError("size", "expected every size above 0 metres, got " + Point(t.size));
        t.destination = r.Vec3("destination");
        t.arcHeight = r.FloatOr("arcHeight", t.arcHeight, ValueRange::AtLeast(0));
        _map.trampolines.push_back(t);
    });
}

void MapReader::ReadNavLinks() {
    _root.OptionalObjects("navLinks", [&](JsonReader& r) {
        r.WarnUnknownMembers({"start", "end", "bidirectional"});
        // Values in braces are evaluated from left to right, so errors come out in the order
        // start, end, bidirectional.
        _map.navLinks.push_back({r.Vec3("start"), r.Vec3("end"), r.BoolOr("bidirectional", false)});
    });
}

std::vector<Vec3> MapReader::ReadPoints(std::string_view member, size_t least, std::string_view what,
                                        std::string_view why) {
    std::vector<Vec3> points = _root.List<Vec3>(member, [](JsonReader& item) { return item.AsVec3(); });
    // `what` and `why` serve the message alone. One patrol point gives "expected at least 2 patrol
    // points (the hunter walks a loop), got 1".
    if (_root.Member(member).Json().is_array() && points.size() < least)
        _root.AddError(member, "expected at least " + std::to_string(least) + " " + std::string(what) +
                                   std::string(why) + ", got " + std::to_string(points.size()));
    return points;
}

// --- the first level's aids ---
void MapReader::ReadTutorial() {
    const bool hasRegion = _root.Has("tutorialHideRegion"), hasLine = _root.Has("tutorialLine");
    if (!_map.isTutorialMap) {
        // On other maps these members are neither read nor checked, so leftovers bring a warning
        // and cannot make the read fail.
        if (hasRegion)
            _root.Member("tutorialHideRegion").AddWarning("ignored: the map is not the tutorial map");
        if (hasLine) _root.Member("tutorialLine").AddWarning("ignored: the map is not the tutorial map");
        return;
    }
    const std::string name = _root.String("tutorialHideRegion", TextRule::NonEmpty);
    // The region is kept as an index, so _map.hideRegions must not be reordered after this. A
    // value below 0 means that no region has the name.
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

std::optional<std::pair<Vec3, Vec3>> MapReader::ModelBounds(const std::string& address) {
    // Cleared on each call, so that the text belongs to the latest lookup. Callers add it to their
    // own message right after a failure, before another call can replace it.
    _lastModelProblem.clear();
    if (!_catalogue.models) {
        _lastModelProblem = " (no model library to read it)";
        return std::nullopt;
    }
    // Successes alone are cached. A failed address is loaded again when it is next asked for,
    // which fills in the reason anew for that caller's message.
    if (auto it = _boundsCache.find(address); it != _boundsCache.end()) return it->second;
    // The loader reports into a list of its own, so its errors do not land in the map's list
    // directly; the first of them goes into the caller's single line.
    AssetErrors problems;
    std::shared_ptr<const Model> model = _catalogue.models->Load(address, problems);
    if (!model) {
        _lastModelProblem = problems.Errors().empty() ? "" : " (" + problems.Errors().front() + ")";
        return std::nullopt;
    }
    const Bounds bounds = model->RestBounds();
    // A model with nothing in it still counts as read: it gets zero bounds and so a size of zero,
    // not an error.
    auto result =
        bounds.empty ? std::make_pair(Vec3(0.f), Vec3(0.f)) : std::make_pair(bounds.min, bounds.max);
    _boundsCache[address] = result;
    return result;
}

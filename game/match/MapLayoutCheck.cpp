/*
 * Tests a finished map for faults that show only when its parts are compared, and adds an error at
 * the JSON place of the item at fault. `Run` calls the checks one after another; they return
 * nothing and leave the map unchanged, so a fault found by one does not stop the next. Heights are
 * judged against the surface found under a point, and collisions by overlapping boxes, so the
 * solids of the pieces must have been made beforehand. List positions are turned back into
 * document positions through the recorded source pointers before a piece or prop is reported.
 */
#include "game/match/MapLayoutCheck.h"

// Sections: the checks, in the order Run calls them; the lookups they share.

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshBuilder.h"
#include "game/core/PropConfig.h"
#include "game/core/RegionConfig.h"
#include "game/match/MapBuilder.h"
#include "game/match/MapText.h"

using MapText::KindName;
using MapText::Metres;
using MapText::Point;
using MapText::Quoted;

namespace {
constexpr float kSupportTolerance = 0.03f;      // metres a prop may float over or sink into its support
constexpr float kOverlapShrink = 0.03f;         // metres forgiven where two solids meet
constexpr float kFloorFlicker = 0.004f;         // floor tops closer than this flicker where they overlap
// Much larger than the tolerances for standing, so that a thing sunk a little into its support
// still finds it and is reported as sinking, not as having nothing under it.
constexpr float kStepReach = 0.3f;              // a surface this far above a point still counts as under it
constexpr float kMaxStandHeight = 0.3f;         // metres a spawn or a landing may hang above its floor
constexpr float kMaxStarHeight = 1.5f;          // stars float; a player still reaches one this high
constexpr float kBodyLift = 0.1f;               // a standing body's box starts this far above the floor
constexpr float kBodyHeight = 1.4f;             // ... and reaches this high: what must be clear of solids
constexpr float kRegionFloorTolerance = 0.05f;  // metres a region may start above its floor
constexpr float kRegionMinHeight = 0.5f;        // a region reaches at least this far above its floor
constexpr float kDoorInOpening = 0.15f;         // metres the closed door may stand off its opening
constexpr float kLandingOffPad = 0.5f;          // a landing lies at least this far beyond the pad
constexpr float kInsideTolerance = 0.05f;       // metres forgiven at a region's sides
}  // namespace

// Keeps references, not copies: the map, the reader and the pointers must all outlive this object.
MapLayoutCheck::MapLayoutCheck(const MapData& map, JsonReader& root, const MapSourcePointers& where)
    : _map(map), _root(root), _where(where) {}

void MapLayoutCheck::Run() {
    // No check uses another's result, so this order decides only the order in which errors are
    // added.
    CheckFloors();
    CheckNavMeshSize();
    CheckProps();
    CheckHideRegions();
    CheckFittingProps();
    CheckStanding(_root.Member("playerSpawn"), "position", _map.playerSpawn.position, kMaxStandHeight);
    for (size_t i = 0; i < _map.botSpawns.size(); ++i)
        CheckStanding(_root.Member("botSpawns").Item(i), "position", _map.botSpawns[i].position,
                      kMaxStandHeight);
    CheckStanding(_root.Member("botHunterSpawn"), "position", _map.botHunterSpawn.position, kMaxStandHeight);
    CheckStanding(_root.Member("playerHunterSpawn"), "position", _map.playerHunterSpawn.position,
                  kMaxStandHeight);
    // Stars and patrol points are bare points in their lists, so the empty member name puts the
    // error on the list item itself.
    for (size_t i = 0; i < _map.starSpawns.size(); ++i)
        CheckStanding(_root.Member("starSpawns").Item(i), "", _map.starSpawns[i], kMaxStarHeight);
    for (size_t i = 0; i < _map.patrolPoints.size(); ++i)
        CheckStanding(_root.Member("patrolPoints").Item(i), "", _map.patrolPoints[i], kMaxStandHeight);
    CheckDoor();
    CheckTrampolines();
    for (size_t i = 0; i < _map.navLinks.size(); ++i) {
        JsonReader r = _root.Member("navLinks").Item(i);
        CheckStanding(r, "start", _map.navLinks[i].start, kMaxStandHeight);
        CheckStanding(r, "end", _map.navLinks[i].end, kMaxStandHeight);
    }
    CheckTutorial();
}

// Two floor tops at one height flicker where they overlap.
void MapLayoutCheck::CheckFloors() {
    for (size_t i = 0; i < _map.geometry.size(); ++i) {
        const MapPiece& a = _map.geometry[i];
        if (a.kind != MapPieceKind::Floor) continue;
        // Starting at i + 1 compares a pair once and puts the error on the later floor, naming the
        // earlier one.
        for (size_t j = i + 1; j < _map.geometry.size(); ++j) {
            const MapPiece& b = _map.geometry[j];
            // A floor's position is at its top, so this compares tops: 0 and 0.003 go on to the
            // overlap test, 0 and 0.01 do not.
            if (b.kind != MapPieceKind::Floor || std::fabs(a.position.y - b.position.y) >= kFloorFlicker)
                continue;
            // Copies of the slabs, flattened to sheets 2 cm thick and centred on the tops, so that
            // slab thickness plays no part. Tops less than 4 mm apart still give sheets that meet
            // in height. `solids[0]` relies on the floor's slab having been made already.
            MapBox ta = a.solids[0], tb = b.solids[0];
            ta.halfExtents.y = tb.halfExtents.y = 0.01f;
            ta.center = a.position;
            tb.center = b.position;
            // The millimetre forgiven lets floors laid edge to edge pass.
            if (ta.Overlaps(tb, 0.001f))
                PieceReader(j).AddError(
                    "position", "overlaps the floor " + PieceName(i) +
                                    " at the same height: their tops would flicker; raise one a little");
        }
    }
}

namespace {
std::string TooLargeForTheMesh(const NavMeshSizeCheck& size) {
    // The limit is a number of cells, not a length, so its square root gives the side of the
    // largest square that fits. With a limit of 10000 cells of 0.2 m, that would be 100 cells, or
    // 20 m.
    const auto side = static_cast<float>(std::sqrt(static_cast<double>(NavMeshBuilder::kMaxOneTileVoxels)));
    return "more than the bots' navigation mesh covers: " + std::to_string(size.gridWidth) + " x " +
           std::to_string(size.gridDepth) + " cells of " + Metres(size.cellSize) + " m, at most " +
           std::to_string(NavMeshBuilder::kMaxOneTileVoxels) + " cells (" + Metres(side * size.cellSize) +
           " m square)";
}
std::string Extent(const NavMeshSizeCheck& size) {
    // Measured in whole grid cells, so it can differ a little from the size the designer wrote: 50
    // x 30 cells of 0.2 m are 10 by 6 metres.
    return Metres(static_cast<float>(size.gridWidth) * size.cellSize) + " x " +
           Metres(static_cast<float>(size.gridDepth) * size.cellSize) + " m";
}
}  // namespace

void MapLayoutCheck::CheckNavMeshSize() {
    const NavMeshBuildSettings settings = MapBuilder::NavSettings(_map);
    bool floorAtFault = false;
    for (size_t i = 0; i < _map.geometry.size(); ++i) {
        const MapPiece& piece = _map.geometry[i];
        if (piece.kind != MapPieceKind::Floor) continue;
        // A new builder for each floor, so that its grid spans this floor alone and the error can
        // name it.
        NavMeshBuilder floor(settings);
        for (const MapBox& solid : piece.solids)
            floor.AddBox(solid.center, solid.halfExtents, solid.rotation, NavArea::Walkable);
        const NavMeshSizeCheck size = floor.CheckSize();
        // A grid of zero width has no extent to report, so it gets no size error here.
        if (size.ok() || size.gridWidth == 0) continue;
        PieceReader(i).AddError(
            "size", "the floor " + PieceName(i) + " spans " + Extent(size) + ", " + TooLargeForTheMesh(size));
        floorAtFault = true;
    }
    // One oversized floor is enough to explain the fault; measuring the whole map as well would
    // add a second, vaguer error.
    if (floorAtFault) return;
    NavMeshBuilder all(settings);
    // Catches what the loop above cannot: floors that each fit but lie too far apart to share one
    // grid.
    MapBuilder::AddNavInput(_map, all);
    const NavMeshSizeCheck size = all.CheckSize();
    if (!size.ok() && size.gridWidth > 0)
        _root.AddError("the map's pieces span " + Extent(size) + ", " + TooLargeForTheMesh(size));
}

void MapLayoutCheck::CheckProps() {
    for (size_t i = 0; i < _map.props.size(); ++i) {
        const MapProp& prop = _map.props[i];
        JsonReader r = PropReader(i);
        const std::string name = prop.propConfig->name;
        // The prop's own index is left out, or a low prop could count as its own support: one 0.2
        // m high has its top within `kStepReach` of its base and would seem to sink 0.2 m into
        // itself.
        const std::optional<float> support = SupportBelow(prop.position, static_cast<int>(i));
        if (!support) {
            r.AddError("position", "the " + name + " at " + Point(prop.position) +
                                       " has nothing under it: it lies outside the map's floors");
            continue;
        }
        // With support at 1.0, a base at 1.02 passes, one at 1.05 floats and one at 0.95 sinks.
        // Either error ends the checks for this prop, since overlaps found at a wrong height would
        // mostly repeat the same fault.
        if (prop.position.y > *support + kSupportTolerance) {
            r.AddError("position", "the " + name + " floats " + Metres(prop.position.y - *support) +
                                       " m above what is under it (at " + Metres(*support) + ")");
            continue;
        }
        if (prop.position.y < *support - kSupportTolerance) {
            r.AddError("position", "the " + name + " sinks " + Metres(*support - prop.position.y) +
                                       " m into what is under it (its top is at " + Metres(*support) + ")");
            continue;
        }
        const MapBox box = prop.Box();
        bool cut = false;
        // Looking only at earlier props reports a pair once, at the later prop. Earlier props that
        // float or sink still take part. `cut` stops the search at the first overlap, so a prop
        // gets at most one such error.
        for (size_t j = 0; j < i && !cut; ++j)
            if (box.Overlaps(_map.props[j].Box(), kOverlapShrink)) {
                r.AddError("position", "the " + name + " cuts into the " + _map.props[j].propConfig->name +
                                           " at " + _where.props[j]);
                cut = true;
            }
        for (size_t p = 0; p < _map.geometry.size() && !cut; ++p) {
            const MapPiece& piece = _map.geometry[p];
            // Floors are left out because the support test above has already settled the prop's
            // height against what lies under it.
            if (piece.kind != MapPieceKind::Wall && piece.kind != MapPieceKind::Block &&
                piece.kind != MapPieceKind::Stairs)
                continue;
            for (const MapBox& solid : piece.solids)
                if (!cut && box.Overlaps(solid, kOverlapShrink)) {
                    r.AddError("position",
                               "the " + name + " cuts into the " + KindName(piece.kind) + " " + PieceName(p));
                    cut = true;
                }
        }
    }
}

void MapLayoutCheck::CheckHideRegions() {
    for (size_t i = 0; i < _map.hideRegions.size(); ++i) {
        const MapHideRegion& region = _map.hideRegions[i];
        JsonReader r = _root.Member("hideRegions").Item(i);
        // Looks from a raised point with no further reach, so a floor up to `kStepReach` above the
        // region's base is still found. Only the centre is probed, not the corners.
        const std::optional<float> floor =
            _map.SurfaceBelow(region.position + Vec3(0.f, kStepReach, 0.f), 0.f);
        if (!floor) {
            r.AddError("position", "the region " + Quoted(region.name) + " has no floor under its centre");
        } else if (region.position.y > *floor + kRegionFloorTolerance) {
            // Over a floor at 0, a region starting at 0.04 passes and one starting at 0.1 is
            // refused.
            r.AddError("position", "the region " + Quoted(region.name) + " starts " +
                                       Metres(region.position.y - *floor) +
                                       " m above the floor: a hider standing there is not inside it");
        } else if (region.position.y + region.size.y < *floor + kRegionMinHeight) {
            // Reached by regions that start low enough but are too short: from 0.2 below the
            // floor, a height of 0.6 ends at 0.4 and is refused. The 0.5 in the text is written
            // out, so it must change together with `kRegionMinHeight`.
            r.AddError("size", "the region " + Quoted(region.name) + " ends below 0.5 m over the floor");
        }
    }
}

// One different prop for the player and one for each bot (classic hiding, hunter phase and
// collect mode all hand them out without repeats).
void MapLayoutCheck::CheckFittingProps() {
    const size_t bots = _map.botSpawns.size();
    const size_t props = _map.FittingProps().size();
    // The extra one is the player's: 5 bots need 6 props.
    if (props < bots + 1)
        _root.AddError("botSpawns",
                       std::to_string(bots) + " bots and the player need " + std::to_string(bots + 1) +
                           " different fitting props; the hide regions offer " + std::to_string(props));
    // A negative index means the map has no tutorial region. Here the bots alone are counted,
    // without the player, and against the props left once that region is taken out, so a map can
    // pass the test above and still fail this one.
    if (_map.tutorialHideRegion >= 0 && _map.FittingProps(MapData::TutorialRegion::LeftOut).size() < bots)
        _root.AddError("tutorialHideRegion",
                       "on the first level the bots wear props of the other regions: " +
                           std::to_string(bots) + " bots need as many, they offer " +
                           std::to_string(_map.FittingProps(MapData::TutorialRegion::LeftOut).size()));
}

// Something that stands at `point` (a character, a star): over a floor, not far above it,
// and not inside anything solid.
void MapLayoutCheck::CheckStanding(JsonReader r, std::string_view member, const Vec3& point, float maxAbove) {
    // Returning the result of `fail` ends the check at the first fault, so a point gets at most
    // one error.
    auto fail = [&](const std::string& message) {
        if (member.empty())
            r.AddError(message);
        else
            r.AddError(member, message);
    };
    const std::optional<float> floor = _map.SurfaceBelow(point, kStepReach);
    if (!floor) return fail(Point(point) + " has no floor under it: it lies outside the map");
    // Only height above the floor is limited here; a floor slightly above the point, within
    // `kStepReach`, gives a negative difference and passes.
    if (point.y - *floor > maxAbove)
        return fail(Point(point) + " is " + Metres(point.y - *floor) + " m above the floor under it");
    // The body stands on the floor found, not at the point itself. For a star hanging 1.4 m up,
    // this tests the room a player needs beneath it. Over a floor at 0 the box runs from 0.1 to
    // 1.5, and the lift keeps it off the surface it stands on.
    const MapBox body = MapBox::Standing(
        Vec3(point.x, *floor + kBodyLift, point.z),
        Vec3(MapData::kStandingClearance * 2.f, kBodyHeight, MapData::kStandingClearance * 2.f),
        Quaternion::identity);
    for (size_t i = 0; i < _map.props.size(); ++i)
        if (body.Overlaps(_map.props[i].Box()))
            return fail(Point(point) + " is inside the " + _map.props[i].propConfig->name + " at " +
                        _where.props[i]);
    for (size_t p = 0; p < _map.geometry.size(); ++p) {
        const MapPiece& piece = _map.geometry[p];
        // Stairs are not tested: for a point on a flight, the next higher steps could reach into
        // the body box and refuse a good place.
        if (piece.kind != MapPieceKind::Wall && piece.kind != MapPieceKind::Block) continue;
        for (const MapBox& solid : piece.solids)
            if (body.Overlaps(solid))
                return fail(Point(point) + " is inside the " + KindName(piece.kind) + " " + PieceName(p));
    }
}

void MapLayoutCheck::CheckDoor() {
    const MapBox closed = _map.door.ClosedBox();
    for (const MapPiece& wall : _map.geometry) {
        if (wall.kind != MapPieceKind::Wall) continue;
        const Quat rotation = wall.Rotation();
        for (const MapOpening& o : wall.openings) {
            // An opening may reach past the top of the wall, so it is cut off there, as
            // `WallSegments` does for the lintel. In a wall 2.5 high, an opening 3 high from the
            // ground leaves a hole 2.5 high with its centre at 1.25.
            const float height = std::min(o.height, wall.size.y - o.sill);
            const MapBox hole{wall.position + rotation * Vec3(o.at, o.sill + height * 0.5f, 0.f),
                              Vec3(o.width, height, wall.size.z) * 0.5f, rotation};
            // Tests the centre of the closed door alone, not whether the door's size suits the
            // hole. One match in any wall is enough, and the error below is reached only when no
            // opening matched.
            if (hole.Contains(closed.center, kDoorInOpening)) return;
        }
    }
    _root.Member("door").AddError(
        "position", "the closed door at " + Point(_map.door.position) + " stands in no wall opening");
}

void MapLayoutCheck::CheckTrampolines() {
    for (size_t i = 0; i < _map.trampolines.size(); ++i) {
        const MapTrampoline& t = _map.trampolines[i];
        JsonReader r = _root.Member("trampolines").Item(i);
        const std::optional<float> floor = _map.SurfaceBelow(t.position, kStepReach);
        // Unlike a spawn, a pad must match its floor in both directions, neither raised nor sunk
        // by more than 3 cm.
        if (!floor || std::fabs(*floor - t.position.y) > kSupportTolerance) {
            r.AddError("position", "the pad at " + Point(t.position) + " does not stand on a floor");
            continue;
        }
        Vec3 away = t.destination - t.position;
        away.y = 0.f;
        // Distance is measured flat, so a landing straight above the pad does not count as away
        // from it. The longer side is used whichever way the landing lies: a pad of 2 by 1 m needs
        // 1 + 0.5 = 1.5 m from its centre.
        if (glm::length(away) < std::max(t.size.x, t.size.z) * 0.5f + kLandingOffPad) {
            r.AddError("destination", "the landing " + Point(t.destination) +
                                          " is on the pad itself: a character would jump again and again");
            continue;
        }
        // The landing must pass the same test as a spawn, with the error placed at `destination`.
        CheckStanding(r, "destination", t.destination, kMaxStandHeight);
    }
}

void MapLayoutCheck::CheckTutorial() {
    if (_map.tutorialHideRegion < 0) return;
    const MapHideRegion& region = _map.hideRegions[static_cast<size_t>(_map.tutorialHideRegion)];
    const MapBox box = region.Box();
    // The first level looks at where the player stands only after a trampoline landing.
    bool landsInside = false;
    // One landing inside is enough, so the flag gathers over all trampolines; a map without
    // trampolines fails.
    for (const MapTrampoline& t : _map.trampolines)
        landsInside = landsInside || box.Contains(t.destination, kInsideTolerance);
    if (!landsInside)
        _root.AddError("tutorialHideRegion",
                       "no trampoline lands in the region " + Quoted(region.name) +
                           ": the first level checks the player's place after a landing");
    const std::vector<Vec3>& paths = _map.tutorialLine.paths;
    if (!paths.empty()) {
        // In the box's own frame the sides can be compared directly even when the region is
        // turned. Height is left out on purpose of the test: only x and z are compared, so a path
        // drawn at another level still passes.
        const Vec3 local = box.ToLocal(paths.front());
        if (std::fabs(local.x) > box.halfExtents.x + kInsideTolerance ||
            std::fabs(local.z) > box.halfExtents.z + kInsideTolerance)
            _root.Member("tutorialLine")
                .Member("paths")
                .Item(0)
                .AddError("expected the guide path to start in the region " + Quoted(region.name) +
                          " (it runs from the goal back to the player), got " + Point(paths.front()));
    }
}

// ---- Lookups ---------------------------------------------------------------------------------

std::optional<float> MapLayoutCheck::SupportBelow(const Vec3& base, int skipProp) const {
    // Starts from the map's own surfaces and then lets props raise the result, so the highest
    // surface within reach wins. Nothing is returned only when neither offers one.
    std::optional<float> best = _map.SurfaceBelow(base, kStepReach);
    for (size_t i = 0; i < _map.props.size(); ++i) {
        if (static_cast<int>(i) == skipProp) continue;
        // Probes the single point under the base's centre. The upper limit keeps out props that
        // are beside or above: for a base at 0, a crate top at 0.25 counts as support but one at
        // 0.8 does not, and the overlap test deals with that crate instead.
        if (auto top = _map.props[i].Box().TopAt(base.x, base.z); top && *top <= base.y + kStepReach)
            best = best ? std::max(*best, *top) : *top;
    }
    return best;
}

JsonReader MapLayoutCheck::PieceReader(size_t index) const {
    // Indexing the document with the map's own index would blame the wrong item once an earlier
    // one had failed to read.
    return _root.Member("geometry").Item(IndexIn(_where.geometry, index));
}

JsonReader MapLayoutCheck::PropReader(size_t index) const {
    return _root.Member("props").Item(IndexIn(_where.props, index));
}

size_t MapLayoutCheck::IndexIn(const std::vector<std::string>& pointers, size_t index) {
    const std::string& pointer = pointers[index];
    // Takes the number after the last slash, so "/geometry/7" gives 7. If item 3 failed to read,
    // the map's piece 3 carries "/geometry/4" and is reported at 4. The pointer must end in a
    // number, as `std::stoul` throws otherwise.
    return static_cast<size_t>(std::stoul(pointer.substr(pointer.rfind('/') + 1)));
}

std::string MapLayoutCheck::PieceName(size_t index) const {
    const MapPiece& piece = _map.geometry[index];
    // Pieces without a name are called by their place in the document, so a message can still be
    // traced to one piece.
    return piece.name.empty() ? _where.geometry[index] : Quoted(piece.name);
}

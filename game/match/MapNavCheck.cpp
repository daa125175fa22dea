/*
 * Tests a finished map against its navigation mesh and turns what it finds into error lines.
 * CheckCatalogue hands the maps it could read to the Check that builds a mesh, which passes map
 * and mesh on to the Check that does the work. That one takes points to the floor with Snap or
 * StarFloor, then asks Reaches for a path from the proper spawn. No state is kept between calls,
 * and a problem with one entry does not stop the checks on the rest.
 */
#include "game/match/MapNavCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/ModelLibrary.h"
#include "game/core/ConfigManager.h"
#include "game/core/MapConfig.h"
#include "game/match/MapBuilder.h"

namespace {
constexpr float kPathEndTolerance = 0.1f;  // metres: a path ending this near its goal got there

std::string Where(const Vec3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

// The piece or prop whose solid holds `point`; empty when none does.
std::string SolidAround(const MapData& map, const Vec3& point) {
    // Geometry is searched before props and the first hit wins. The quotes are part of the result:
    // a piece without a name yields two quote marks, not an empty string, so the caller still sees
    // a hit.
    for (const MapPiece& piece : map.geometry)
        for (const MapBox& solid : piece.solids)
            if (solid.Contains(point)) return "\"" + piece.name + "\"";
    for (const MapProp& prop : map.props)
        if (prop.Box().Contains(point))
            return "the prop \"" + (prop.propConfig ? prop.propConfig->name : std::string("?")) + "\"";
    return {};
}

// A complete status alone does not count: the last corner must also lie within kPathEndTolerance
// of `to`, height included, so a path ending 0.3 m short fails. The test for an empty corner list
// has to come before back(), which is undefined on an empty vector.
bool Reaches(const NavMesh& mesh, const Vec3& from, const Vec3& to) {
    const NavMeshPath path = mesh.CalculatePath(from, to);
    return path.status == NavMeshPathStatus::Complete && !path.corners.empty() &&
           glm::length(path.corners.back() - to) <= kPathEndTolerance;
}

// Counts the sample points at fault in one way, and keeps the first for the report.
struct Fault {
    int count = 0;
    Vec3 first{0.f};
    void Add(const Vec3& p) {
        if (count++ == 0) first = p;
    }
};
}  // namespace

// Cuts width and depth into equal steps no longer than kSampleSpacing and includes both edges. A
// region 1.2 by 0.8 m gives nx = 3 and nz = 2: x takes -0.6, -0.2, 0.2 and 0.6, and three heights
// of 4 x 3 points make 36. Keeping at least one step means a zero size cannot divide by zero.
std::vector<Vec3> MapNavCheck::SamplePoints(const MapHideRegion& region) {
    std::vector<Vec3> points;
    const int nx = std::max(1, static_cast<int>(std::ceil(region.size.x / kSampleSpacing)));
    const int nz = std::max(1, static_cast<int>(std::ceil(region.size.z / kSampleSpacing)));
    const Quat turn = region.Rotation();
    for (const float height : {0.f, 0.5f, 1.f})
        for (int i = 0; i <= nx; ++i)
            for (int k = 0; k <= nz; ++k) {
                const Vec3 local((static_cast<float>(i) / static_cast<float>(nx) - 0.5f) * region.size.x,
                                 height * region.size.y,
                                 (static_cast<float>(k) / static_cast<float>(nz) - 0.5f) * region.size.z);
                points.push_back(region.position + turn * local);
            }
    return points;
}

std::optional<Vec3> MapNavCheck::Snap(const NavMesh& mesh, const Vec3& point) {
    const auto hit = mesh.SamplePosition(point, kSampleRadius, NavAreas::Mask(NavArea::Walkable));
    if (!hit) return std::nullopt;
    return hit->position;
}

std::optional<Vec3> MapNavCheck::StarFloor(const NavMesh& mesh, const Vec3& spawn) {
    // The search takes a single radius, so it gets the larger limit, 0.9 m, and the two limits are
    // then tested apart. Floor 0.7 m straight below the spawn lies within the radius but is
    // refused, being over the 0.5 m allowed in height.
    const float reach = std::max(kStarTouchAcross, kStarTouchHeight);
    const auto hit = mesh.SamplePosition(spawn, reach, NavAreas::Mask(NavArea::Walkable));
    if (!hit) return std::nullopt;
    const Vec3 d = hit->position - spawn;
    if (glm::length(Vec2(d.x, d.z)) > kStarTouchAcross || std::abs(d.y) > kStarTouchHeight)
        return std::nullopt;
    return hit->position;
}

bool MapNavCheck::Check(const MapData& map, const NavMesh& mesh, AssetErrors& errors) {
    bool ok = true;
    // Bot spawns and regions are measured from the first bot spawn; a map without bots uses the
    // player's spawn for its regions.
    const Vec3 home = map.botSpawns.empty() ? map.playerSpawn.position : map.botSpawns.front().position;
    for (size_t i = 1; i < map.botSpawns.size(); ++i) {
        if (Reaches(mesh, home, map.botSpawns[i].position)) continue;
        errors.AddError(map.file, "/botSpawns/" + std::to_string(i),
                        "the first bot spawn cannot reach this one over the navigation mesh");
        ok = false;
    }
    for (size_t r = 0; r < map.hideRegions.size(); ++r) {
        const MapHideRegion& region = map.hideRegions[r];
        const Quat toLocal = glm::inverse(region.Rotation());
        const std::vector<Vec3> points = SamplePoints(region);
        Fault noFloor, elsewhere, island;
        for (const Vec3& point : points) {
            // The three faults are tried in order and a point is counted under the first that
            // applies, so the counts in the report do not overlap and no path is sought to floor
            // already refused.
            const auto snapped = Snap(mesh, point);
            if (!snapped) {
                noFloor.Add(point);
                continue;
            }
            const Vec3 local = toLocal * (*snapped - region.position);
            // In the region's own axes the region is a plain box: x and z run half the size either
            // side of the middle, y from 0 to size.y. With a width of 2 m, floor up to 1.5 m from
            // the middle passes; 0.4 m below the bottom is allowed, and nothing above the top.
            if (std::abs(local.x) > 0.5f * region.size.x + kAcrossTolerance ||
                std::abs(local.z) > 0.5f * region.size.z + kAcrossTolerance || local.y < -kBelowTolerance ||
                local.y > region.size.y) {
                elsewhere.Add(*snapped);
                continue;
            }
            if (!Reaches(mesh, home, *snapped)) island.Add(*snapped);
        }
        const std::string pointer = "/hideRegions/" + std::to_string(r);
        const std::string of = " of " + std::to_string(points.size()) + " sample points";
        const std::string name = "hide region \"" + region.name + "\": ";
        if (noFloor.count > 0)
            errors.AddError(map.file, pointer,
                            name + std::to_string(noFloor.count) + of +
                                " have no walkable floor within 5 m (one at " + Where(noFloor.first) + ")");
        if (elsewhere.count > 0)
            errors.AddError(
                map.file, pointer,
                name + std::to_string(elsewhere.count) + of +
                    " are taken to floor outside the region, on another floor or beyond a wall (one to " +
                    Where(elsewhere.first) + ")");
        if (island.count > 0)
            errors.AddError(map.file, pointer,
                            name + std::to_string(island.count) + of +
                                " lie on floor the bot spawns cannot reach (one at " + Where(island.first) +
                                ")");
        ok = ok && noFloor.count == 0 && elsewhere.count == 0 && island.count == 0;
    }
    for (size_t i = 0; i < map.patrolPoints.size(); ++i) {
        // The messages here and for the regions spell out kSampleRadius as 5 m, so text and
        // constant have to change together.
        const auto snapped = Snap(mesh, map.patrolPoints[i]);
        if (snapped && Reaches(mesh, map.botHunterSpawn.position, *snapped)) continue;
        errors.AddError(map.file, "/patrolPoints/" + std::to_string(i),
                        snapped ? "the bot hunter's spawn cannot reach this patrol point"
                                : "no walkable floor within 5 m of this patrol point");
        ok = false;
    }
    // One start serves all stars. If it is absent, a star that has floor of its own is still
    // reported, as unreachable from the player's spawn.
    const auto start = Snap(mesh, map.playerSpawn.position);
    for (size_t i = 0; i < map.starSpawns.size(); ++i) {
        // The star's centre is tested, not its spawn point. A star inside a solid gets that one
        // message and skips the path test.
        const std::string solid = SolidAround(map, map.starSpawns[i] + Vec3(0.f, kStarBallHeight, 0.f));
        if (!solid.empty()) {
            errors.AddError(map.file, "/starSpawns/" + std::to_string(i), "this star is inside " + solid);
            ok = false;
            continue;
        }
        const auto floor = StarFloor(mesh, map.starSpawns[i]);
        if (floor && start && Reaches(mesh, *start, *floor)) continue;
        errors.AddError(map.file, "/starSpawns/" + std::to_string(i),
                        floor ? "the player's spawn cannot reach this star over the navigation mesh"
                              : "no walkable floor near enough to touch this star (inside a wall or "
                                "furniture, or in the air)");
        ok = false;
    }
    return ok;
}

bool MapNavCheck::Check(const MapData& map, AssetErrors& errors) {
    const NavMeshBuildResult nav = MapBuilder::BuildNavMesh(map);
    if (!nav.ok()) {
        errors.AddFileError(map.file, "no navigation mesh: " + nav.error);
        return false;
    }
    return Check(map, *nav.navMesh, errors);
}

bool MapNavCheck::CheckCatalogue(const AssetDatabase& database, AssetErrors& errors) {
    auto config = Engine::Exists() ? Singleton<ConfigManager>::Instance() : Ref<ConfigManager>();
    if (!config || !config->IsLoaded()) return true;
    ModelLibrary models(database.DataFolder());
    const MapCatalogue catalogue = MapCatalogue::Of(config->gameCfg, models);
    bool ok = true;
    for (const auto& mapConfig : config->gameCfg.mapCfgGroup.mapConfigs) {
        AssetErrors readErrors;  // already reported by the map's own read
        const AssetHandle asset =
            database.ReadJson(AssetDatabase::FileOfAddress(mapConfig->mapRef), readErrors);
        const auto map = asset ? MapData::Parse(asset, catalogue, readErrors) : nullptr;
        // Check stands left of && so that it still runs for the remaining maps after one has
        // failed.
        if (map) ok = Check(*map, errors) && ok;
    }
    return ok;
}

#pragma once
// Whether the bots can use a map's hiding places and patrol, on the navigation mesh built from
// it. A bot sent to a hide region walks to a point of the region's volume taken to the nearest
// walkable floor within kSampleRadius; every such point must land inside the region (not on a
// floor above or below it, nor beyond a wall) and on floor the bot spawns reach. Every patrol
// point must be reachable from the bot hunter's spawn, and every bot spawn from the first; every
// star must stand over walkable floor the player's spawn reaches, near enough to be touched, and
// not inside a solid piece or prop. One
// error line per region, patrol point, star or spawn at fault, naming the map file and the entry.
// Cost: one mesh build and a path query per sample point (~100 to ~400 per map); check-assets
// runs it, the game's start does not.
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"
#include "engine/core/Math.h"
#include "game/match/MapData.h"

class NavMesh;

class MapNavCheck {
public:
    static constexpr float kSampleRadius = 5.f;    // metres: how far the bots look for floor
    static constexpr float kSampleSpacing = 0.5f;  // metres between sample points across a region
    // How far a sample point may land outside its region's volume: across (walls and furniture
    // push it aside) and below the bottom (the mesh lies a little under the floor's top).
    static constexpr float kAcrossTolerance = 0.5f;
    static constexpr float kBelowTolerance = 0.4f;
    // A star is touched by a body standing on the walkable floor within this distance across
    // (its trigger ball's 0.6 m and the player's 0.3 m), with that floor this near its spawn's
    // height (the ball hangs 0.9 m above the spawn).
    static constexpr float kStarTouchAcross = 0.9f;
    static constexpr float kStarTouchHeight = 0.5f;
    static constexpr float kStarBallHeight = 0.9f;  // metres from the spawn to the star's centre

    // Points of the region's volume on a grid (kSampleSpacing across, bottom, middle and top),
    // before they are taken to the floor.
    static std::vector<Vec3> SamplePoints(const MapHideRegion& region);
    // The floor point a bot would walk to for `point`; absent when there is none in reach.
    static std::optional<Vec3> Snap(const NavMesh& mesh, const Vec3& point);

    // The floor point from which the player touches the star at `spawn`; absent when none is
    // near enough.
    static std::optional<Vec3> StarFloor(const NavMesh& mesh, const Vec3& spawn);

    // False, with a line per problem in `errors`, when some entry is unusable for the bots.
    static bool Check(const MapData& map, const NavMesh& mesh, AssetErrors& errors);
    // Builds the map's mesh first; a map whose mesh cannot be built is an error too.
    static bool Check(const MapData& map, AssetErrors& errors);
    // Every map of the loaded configuration's catalogue, read against it. True (nothing checked)
    // while the configuration is not loaded; maps that do not read are left to their own errors.
    static bool CheckCatalogue(const AssetDatabase& database, AssetErrors& errors);
};

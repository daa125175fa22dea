#pragma once
// The checks that need the whole map, run once every piece has read cleanly: props standing on
// something rather than floating, sinking or cutting into each other or into walls; hide regions
// reaching down to their floor; enough distinct fitting props for one per hider; spawns, stars,
// patrol points and landings over a floor and clear of solids; the door in a wall opening; on the
// tutorial map a landing inside the tutorial region and a guide path that starts there; no two
// floors flickering at the same height; nothing larger than the bots' navigation mesh covers. Each problem is
// one error line at its JSON pointer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/JsonReader.h"
#include "game/match/MapData.h"

// Where each read piece and prop came from ("/geometry/7"): items that failed to read are left
// out of the map, so list positions and document positions differ.
struct MapSourcePointers {
    std::vector<std::string> geometry;
    std::vector<std::string> props;
};

class MapLayoutCheck {
public:
    // `root` reads the map's document; errors go to its AssetErrors.
    MapLayoutCheck(const MapData& map, JsonReader& root, const MapSourcePointers& where);
    void Run();

private:
    void CheckFloors();
    // What the bots' navigation mesh will refuse for its size: each floor too large by itself,
    // else the whole map's pieces. The builder's own test, on the same input.
    void CheckNavMeshSize();
    void CheckProps();
    void CheckHideRegions();
    void CheckFittingProps();
    // Something that stands at `point` (a character, a star): over a floor, at most `maxAbove`
    // above it, and not inside anything solid.
    void CheckStanding(JsonReader r, std::string_view member, const Vec3& point, float maxAbove);
    void CheckDoor();
    void CheckTrampolines();
    void CheckTutorial();

    // The top of whatever a prop at `base` stands on: floors, stairs, blocks and other props.
    std::optional<float> SupportBelow(const Vec3& base, int skipProp) const;
    JsonReader PieceReader(size_t index) const;
    JsonReader PropReader(size_t index) const;
    std::string PieceName(size_t index) const;
    static size_t IndexIn(const std::vector<std::string>& pointers, size_t index);

    const MapData& _map;
    JsonReader& _root;
    const MapSourcePointers& _where;
};

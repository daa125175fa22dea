#pragma once
// Reads one map document into MapData in a single pass, checking catalogue names (props, region
// kinds, the names list) and each item's own members as it goes, and making the pieces' solids
// (MapGeometry). A map whose pieces all read cleanly then goes through the layout checks
// (MapLayoutCheck). Used once per map: construct, Read, drop.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/JsonReader.h"
#include "game/match/MapData.h"
#include "game/match/MapLayoutCheck.h"

class MapReader {
public:
    // `asset` must not be null; the catalogue must outlive the map data (it is pointed at).
    MapReader(const AssetHandle& asset, const MapCatalogue& catalogue, AssetErrors& errors);
    // Null, with every problem in the errors, when the map cannot be used.
    std::shared_ptr<const MapData> Read();

private:
    // --- top-level settings
    void ReadPropLayer();
    void ReadLighting();
    void ReadNavMesh();
    // --- geometry
    void ReadGeometry();
    void ReadPiece(JsonReader& r, MapPiece& piece);
    void ReadShape(JsonReader& r, MapPiece& piece);
    void ReadWall(JsonReader& r, MapPiece& wall);
    void ReadStairs(JsonReader& r, MapPiece& stairs);
    // --- props
    void ReadProps();
    // --- hiding places
    const RegionConfig* ReadRegionKind(JsonReader& r);
    void ReadHideRegions();
    void ReadCantHideRegion();
    // --- spawns and cameras
    MapPose ReadPose(JsonReader& r);
    void ReadSpawns();
    void ReadCamera(JsonReader& r);
    void ReadDoor(JsonReader& r);
    // --- jumps
    void ReadTrampolines();
    void ReadNavLinks();
    // --- points: stars, patrol
    std::vector<Vec3> ReadPoints(std::string_view member, size_t least, std::string_view what,
                                 std::string_view why);
    // --- the first level's aids
    void ReadTutorial();

    // A model's bounds in its own space, read once per address; absent (with the reason in
    // _lastModelProblem, to append to an error line) when it cannot be read.
    std::optional<std::pair<Vec3, Vec3>> ModelBounds(const std::string& address);

    JsonReader _root;
    const MapCatalogue& _catalogue;
    AssetErrors& _errors;
    MapData _map;
    MapSourcePointers _where;  // where each read piece and prop came from
    std::unordered_map<std::string, std::pair<Vec3, Vec3>> _boundsCache;
    std::string _lastModelProblem;
};

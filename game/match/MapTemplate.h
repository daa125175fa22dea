#pragma once
// A map as the game places it: the map file read and checked once per data load (MapData),
// together with that data load's model library. The data never changes after the read; every
// placement builds fresh objects from it (MapBuilder), so a match places its map again without
// reading the file, and the bots' navigation mesh is built once for a map placed where it was
// placed before.
//
// The match code adds the map's behaviours (Map, HideRegion, Door, ...) on the objects a
// placement returns.
#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetHandle.h"
#include "engine/core/Math.h"
#include "game/match/MapBuilder.h"
#include "game/match/MapData.h"

class GameObject;
class ModelLibrary;
class NavMesh;
class Transform;

class MapTemplate {
public:
    // `models` must be the library `data` was checked with: its models are the ones placed.
    MapTemplate(std::shared_ptr<const MapData> data, std::shared_ptr<ModelLibrary> models);

    const MapData& data() const { return *_data; }
    const std::shared_ptr<const MapData>& sharedData() const { return _data; }
    ModelLibrary& models() const { return *_models; }

    // A fresh copy under a new root named after the map, a child of `parent` (the scene's top
    // level when null). Without a mesh in `options`, the navigation mesh of an earlier placement
    // at the same world pose is handed to the NavWorld again instead of being built anew.
    MapBuildResult Place(Transform* parent, const MapBuildOptions& options = {}) const;
    // Fills an existing root, which keeps its name and pose.
    MapBuildResult PlaceInto(GameObject& root, const MapBuildOptions& options = {}) const;

    // Null, with every problem in `errors`, when the map cannot be used.
    static std::shared_ptr<const MapTemplate> Read(const AssetHandle& asset, const MapCatalogue& catalogue,
                                                   std::shared_ptr<ModelLibrary> models, AssetErrors& errors);
    // Reads and checks every map of the loaded configuration's catalogue with one model library
    // of `database`'s data folder, and gives each MapConfig its template. False when a map has an
    // error (every problem in `errors`): the game does not start on it. Nothing is read (and true
    // returned) while the configuration is not loaded: its own errors say why.
    static bool LoadCatalogue(const AssetDatabase& database, AssetErrors& errors);

private:
    struct NavCache {
        Mat4 toWorld{1.f};
        std::shared_ptr<NavMesh> mesh;
    };

    std::shared_ptr<const MapData> _data;
    std::shared_ptr<ModelLibrary> _models;
    // Derived from the data alone (for one pose), so keeping it leaves the template unchanged.
    std::shared_ptr<NavCache> _nav;
};

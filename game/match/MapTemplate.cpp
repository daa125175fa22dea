/*
 * Pairs one parsed map with its model library and builds scene objects from the two on request.
 * LoadCatalogue reads each configured map through Read and stores the result on its map config;
 * Place then creates a root and leaves the filling to PlaceInto. Placements share a one-entry
 * navigation mesh cache, which is held by pointer so that these const methods can update it.
 */
#include "game/match/MapTemplate.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ModelLibrary.h"
#include "game/core/ConfigManager.h"
#include "game/core/MapConfig.h"

MapTemplate::MapTemplate(std::shared_ptr<const MapData> data, std::shared_ptr<ModelLibrary> models)
    : _data(std::move(data)), _models(std::move(models)), _nav(std::make_shared<NavCache>()) {}

MapBuildResult MapTemplate::Place(Transform* parent, const MapBuildOptions& options) const {
    GameObject* root = GameObject::Create(_data->name, parent);
    return PlaceInto(*root, options);
}

MapBuildResult MapTemplate::PlaceInto(GameObject& root, const MapBuildOptions& options) const {
    const Mat4 toWorld = root.transform()->localToWorldMatrix();
    MapBuildOptions used = options;
    const bool reuse = used.buildNavMesh && !used.navMesh;
    // The whole matrix must match, so a root that is moved, turned or scaled differently gets a
    // new mesh.
    if (reuse && _nav->mesh && _nav->toWorld == toWorld) used.navMesh = _nav->mesh;
    MapBuildResult result = MapBuilder::BuildInto(root, *_data, *_models, used);
    // A mesh supplied by the caller never enters the cache. Only the latest pose is kept: placing
    // at A, then B, then A again finds no match the third time.
    if (reuse && result.navMesh && result.navMesh != _nav->mesh) {
        _nav->toWorld = toWorld;
        _nav->mesh = result.navMesh;
    }
    return result;
}

std::shared_ptr<const MapTemplate> MapTemplate::Read(const AssetHandle& asset, const MapCatalogue& catalogue,
                                                     std::shared_ptr<ModelLibrary> models,
                                                     AssetErrors& errors) {
    MapCatalogue withModels = catalogue;
    withModels.models = models.get();
    std::shared_ptr<const MapData> data = MapData::Parse(asset, withModels, errors);
    if (!data) return nullptr;
    return std::make_shared<const MapTemplate>(std::move(data), std::move(models));
}

bool MapTemplate::LoadCatalogue(const AssetDatabase& database, AssetErrors& errors) {
    auto config = Engine::Exists() ? Singleton<ConfigManager>::Instance() : Ref<ConfigManager>();
    if (!config || !config->IsLoaded()) return true;
    // One library for the whole data load: maps share their props' models.
    auto models = std::make_shared<ModelLibrary>(database.DataFolder());
    const MapCatalogue catalogue = MapCatalogue::Of(config->gameCfg, *models);
    bool ok = true;
    for (const auto& mapConfig : config->gameCfg.mapCfgGroup.mapConfigs) {
        const AssetHandle asset = database.ReadJson(AssetDatabase::FileOfAddress(mapConfig->mapRef), errors);
        std::shared_ptr<const MapTemplate> map = asset ? Read(asset, catalogue, models, errors) : nullptr;
        // One failure keeps the result false, yet the loop goes on so that the errors of later
        // maps are collected too.
        ok = map && ok;
        mapConfig->SetTemplate(std::move(map));
    }
    return ok;
}

#include "game/match/MapStage.h"

#include "engine/assets/AssetSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelLibrary.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/MapConfig.h"
#include "game/match/MapBuilder.h"
#include "game/match/MapData.h"

void MapStage::ShowCurrentMap() {
    auto gm = Singleton<GameManager>::Instance();
    auto config = Singleton<ConfigManager>::Instance();
    if (!gm || !config || !gm->currentMapConfig || !gm->currentMapConfig->IsLoaded()) return;

    // Models are read once per process; every map and match shares them.
    static ModelLibrary models(AssetSystem::Database().DataFolder());
    AssetErrors errors;
    auto map =
        MapData::Parse(gm->currentMapConfig->GetMap(), MapCatalogue::Of(config->gameCfg, models), errors);
    if (!map) {
        errors.LogAll();
        return;
    }
    MapBuildResult built = MapBuilder::Build(*map, nullptr, models);
    built.errors.LogAll();

    auto* rig = GameObject::Create("OverviewRig")->AddComponent<VirtualCamera>();
    rig->transform()->SetPositionAndRotation(map->overviewVCam.position, map->overviewVCam.Rotation());
    rig->lens.fieldOfView = map->overviewVCam.fieldOfView;
    if (Camera* camera = Camera::main()) camera->SetBackgroundColor(map->lighting.backgroundColor);
}

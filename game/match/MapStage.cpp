/*
 * Places the current map at the scene's top level, logs its build errors, then creates a virtual
 * camera with the pose and field of view the map data holds for its overview. Without a game
 * manager, a map config or a template it returns early.
 */
#include "game/match/MapStage.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/core/MapConfig.h"
#include "game/match/MapTemplate.h"

void MapStage::ShowCurrentMap() {
    auto gm = Singleton<GameManager>::Instance();
    const MapTemplate* map = gm && gm->currentMapConfig ? gm->currentMapConfig->GetMap() : nullptr;
    if (!map) return;
    MapBuildResult built = map->Place(nullptr);
    built.errors.LogAll();

    const MapCamera& overview = map->data().overviewVCam;
    auto* rig = GameObject::Create("OverviewRig")->AddComponent<VirtualCamera>();
    rig->transform()->SetPositionAndRotation(overview.position, overview.Rotation());
    rig->lens.fieldOfView = overview.fieldOfView;
    if (Camera* camera = Camera::main()) camera->SetBackgroundColor(map->data().lighting.backgroundColor);
}

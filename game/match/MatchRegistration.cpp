#include "game/match/MatchRegistration.h"

#include "engine/assets/AssetSystem.h"
#include "engine/camera/ObstructionFader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "game/bots/BotHider.h"
#include "game/bots/BotHunter.h"
#include "game/characters/CharacterTuning.h"
#include "game/characters/InGameCameraController.h"
#include "game/characters/Player.h"
#include "game/match/GameController.h"
#include "game/match/GameLayers.h"

bool MatchRegistration::RegisterTemplates() {
    AssetErrors errors;
    const CharacterTuning tuning = CharacterTuning::Load(AssetSystem::Database(), errors);
    errors.LogAll();
    Templates::Register<Player>(std::string(Player::kTemplateName),
                                [tuning](GameObject& root) { return Player::Build(root, tuning); });
    Templates::Register<BotHider>(std::string(BotHider::kTemplateName),
                                  [tuning](GameObject& root) { return BotHider::Build(root, tuning); });
    Templates::Register<BotHunter>(std::string(BotHunter::kTemplateName),
                                   [tuning](GameObject& root) { return BotHunter::Build(root, tuning); });
    return errors.Ok();
}

void MatchRegistration::BuildController() {
    GameObject* go = GameObject::Create("GameController");
    auto* cameraController = go->AddComponent<InGameCameraController>();
    if (Camera* cam = Camera::main()) {
        cameraController->cam = cam;
        cameraController->fadeObstruction = cam->GetComponent<ObstructionFader>();
        if (cameraController->fadeObstruction)
            cameraController->fadeObstruction->layerMask =
                LayerMask::Bit(GameLayers::LayerOf(GameLayers::Obstacle));
        cameraController->killCamLayerMask = LayerMask::Everything;
        cameraController->camLayerMask =
            LayerMask::Everything & ~LayerMask::Bit(GameLayers::LayerOf(GameLayers::KillCam));
    }
    // Added before the controller wakes so its references are set in Awake.
    auto* controller = go->AddComponent<GameController>();
    controller->mapContainer = GameObject::Create("MapContainer")->transform();
    controller->cameraController = cameraController;
    controller->playerTemplate = Templates::Find<Player>(std::string(Player::kTemplateName));
    controller->botHiderTemplate = Templates::Find<BotHider>(std::string(BotHider::kTemplateName));
    controller->botHunterTemplate = Templates::Find<BotHunter>(std::string(BotHunter::kTemplateName));
}

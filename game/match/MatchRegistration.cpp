/*
 * Connects the characters and the controller of the classic match to the engine. RegisterTemplates
 * stores a build function for each character under its template name, and BuildController later
 * looks the templates up by those same names, so registration has to come first. BuildController
 * also creates the map container and, through AddCameraController, the camera controller that the
 * game controller refers to.
 */
#include "game/match/MatchRegistration.h"

#include "engine/camera/ObstructionFader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "game/bots/BotHider.h"
#include "game/bots/BotHunter.h"
#include "game/characters/CharacterTuning.h"
#include "game/characters/InGameCameraController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerHunter.h"
#include "game/match/GameController.h"
#include "game/match/GameLayers.h"

void MatchRegistration::RegisterTemplates() {
    // Each build function captures its own copy of this tuning, so it stays valid after this
    // method returns. Tuning loaded later has no effect on these templates until they are
    // registered again.
    const CharacterTuning tuning = CharacterTuning::Loaded();
    Templates::Register<Player>(std::string(Player::kTemplateName),
                                [tuning](GameObject& root) { return Player::Build(root, tuning); });
    Templates::Register<BotHider>(std::string(BotHider::kTemplateName),
                                  [tuning](GameObject& root) { return BotHider::Build(root, tuning); });
    Templates::Register<BotHunter>(std::string(BotHunter::kTemplateName),
                                   [tuning](GameObject& root) { return BotHunter::Build(root, tuning); });
    Templates::Register<PlayerHunter>(std::string(PlayerHunter::kTemplateName), [tuning](GameObject& root) {
        return PlayerHunter::Build(root, tuning);
    });
}

InGameCameraController* MatchRegistration::AddCameraController(GameObject& go) {
    auto* cameraController = go.AddComponent<InGameCameraController>();
    // Without a main camera the component is still returned, but its camera, fader and layer masks
    // keep their defaults. This is why the camera has to exist before this call.
    if (Camera* cam = Camera::main()) {
        cameraController->cam = cam;
        cameraController->fadeObstruction = cam->GetComponent<ObstructionFader>();
        if (cameraController->fadeObstruction)
            cameraController->fadeObstruction->layerMask =
                LayerMask::Bit(GameLayers::LayerOf(GameLayers::Obstacle));
        cameraController->killCamLayerMask = LayerMask::Everything;
        // Everything except the kill camera's layer: the complement clears that single bit and
        // leaves the others set.
        cameraController->camLayerMask =
            LayerMask::Everything & ~LayerMask::Bit(GameLayers::LayerOf(GameLayers::KillCam));
    }
    return cameraController;
}

void MatchRegistration::BuildController() {
    GameObject* go = GameObject::Create("GameController");
    // Shares the game controller's object, so the two live and die together.
    InGameCameraController* cameraController = AddCameraController(*go);
    // Added before the controller wakes so its references are set in Awake.
    auto* controller = go->AddComponent<GameController>();
    controller->mapContainer = GameObject::Create("MapContainer")->transform();
    controller->cameraController = cameraController;
    controller->playerTemplate = Templates::Find<Player>(std::string(Player::kTemplateName));
    controller->botHiderTemplate = Templates::Find<BotHider>(std::string(BotHider::kTemplateName));
    controller->botHunterTemplate = Templates::Find<BotHunter>(std::string(BotHunter::kTemplateName));
    controller->playerHunterTemplate =
        Templates::Find<PlayerHunter>(std::string(PlayerHunter::kTemplateName));
}

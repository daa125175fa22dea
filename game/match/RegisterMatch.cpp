#include "game/match/RegisterMatch.h"

#include "engine/core/GameObject.h"
#include "game/core/GameRegistry.h"
#include "game/match/GameController.h"
#include "game/match/MapStage.h"
#include "game/match/MatchRegistration.h"

void RegisterMatch(GameRegistry& registry) {
    MatchRegistration::RegisterTemplates();
    // After the game camera, which the controller's camera controller takes.
    registry.AddToScene(SceneIndex::Gameplay, &MatchRegistration::BuildController);
    registry.AddToScene(SceneIndex::GameplayCollect, [] { GameObject::Create("CollectGameController"); });
    registry.links.initGameController.Connect([] {
        if (auto controller = GameController::Instance()) controller->Init();
    });
    // Until the collect controller takes its hand-over, the level's map is shown.
    registry.links.initCollectGameController.Connect(&MapStage::ShowCurrentMap);
}

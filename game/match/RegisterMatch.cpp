#include "game/match/RegisterMatch.h"

#include "game/core/GameRegistry.h"
#include "game/match/GameController.h"
#include "game/match/MatchRegistration.h"

void RegisterMatch(GameRegistry& registry) {
    MatchRegistration::RegisterTemplates();
    // After the game camera, which the controller's camera controller takes.
    registry.AddToScene(SceneIndex::Gameplay, &MatchRegistration::BuildController);
    registry.links.initGameController.Connect([] {
        if (auto controller = GameController::Instance()) controller->Init();
    });
}

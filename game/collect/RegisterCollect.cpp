#include "game/collect/RegisterCollect.h"

#include "game/collect/CollectGameController.h"
#include "game/collect/CollectRegistration.h"
#include "game/core/GameRegistry.h"

void RegisterCollect(GameRegistry& registry) {
    CollectRegistration::RegisterTemplates();
    // After the game camera, which the controller's camera controller takes.
    registry.AddToScene(SceneIndex::GameplayCollect, &CollectRegistration::BuildController);
    registry.links.initCollectGameController.Connect([] {
        if (auto controller = CollectGameController::Instance()) controller->Init();
    });
}

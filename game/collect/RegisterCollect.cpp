/*
 * Hooks the collect mode into the shared registries through callbacks, so the controller and the
 * play screen are looked up when an event arrives, not when this runs.
 */
#include "game/collect/RegisterCollect.h"

#include "game/collect/CollectGameController.h"
#include "game/collect/CollectRegistration.h"
#include "game/core/GameRegistry.h"
#include "game/match/MatchScreens.h"
#include "game/ui/CollectModePlayScreen.h"

void RegisterCollect(GameRegistry& registry) {
    // BuildController finds these templates by name, so they must be registered before the scene
    // is built.
    CollectRegistration::RegisterTemplates();
    CollectModePlayScreen::RegisterTemplates();
    // After the game camera, which the controller's camera controller takes.
    registry.AddToScene(SceneIndex::GameplayCollect, &CollectRegistration::BuildController);
    registry.links.initCollectGameController.Connect([] {
        if (auto controller = CollectGameController::Instance()) controller->Init();
    });
    MatchScreens& screens = MatchScreens::Get();
    screens.showCollectModePlayScreen = [] { CollectModePlayScreen::Show(); };
    // Without a live play screen the request is dropped; a countdown does not bring the screen up
    // by itself.
    screens.startCollectCountDown = [](int seconds) {
        if (auto screen = CollectModePlayScreen::Instance()) screen->StartCountDown(seconds);
    };
}

/*
 * Makes the two hunter screens available to the rest of the game. It enters their templates in the
 * panel table under their ids, then fills the hunter entries of MatchScreens with small forwarding
 * functions, through which match code can drive the screens.
 */
#include "game/ui/RegisterHunterScreens.h"

#include "engine/core/Template.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameRegistry.h"
#include "game/match/MatchScreens.h"
#include "game/ui/HunterPlayScreen.h"
#include "game/ui/HunterSearchingScreen.h"

void RegisterHunterScreens(GameRegistry&) {
    // Without a ConfigManager the templates are skipped, yet the hooks below are still installed.
    if (auto config = Singleton<ConfigManager>::Instance()) {
        auto& panels = config->uiConfig.panelInstances;
        panels[HunterPlayScreen::kId] =
            Templates::FindOrRegister<HunterPlayScreen>("HunterPlayScreen", &HunterPlayScreen::Build);
        panels[HunterSearchingScreen::kId] = Templates::FindOrRegister<HunterSearchingScreen>(
            "HunterSearchingScreen", &HunterSearchingScreen::Build);
    }

    MatchScreens& screens = MatchScreens::Get();
    screens.showHunterSearchingScreen = [](Transform* follow) { HunterSearchingScreen::Show(follow); };
    // The instance is looked up at each call rather than captured, so the hook follows the current
    // screen and does nothing when there is none.
    screens.hidePlayerInfo = [] {
        if (auto screen = HunterSearchingScreen::Instance()) screen->HidePlayerInfo();
    };
    screens.showHunterPlayScreen = [] { HunterPlayScreen::Show(); };
    screens.hunterPlayScreenExists = [] { return static_cast<bool>(HunterPlayScreen::Instance()); };
    // With no play screen no timer starts, and onComplete is dropped without being called.
    screens.startHunterTimer = [](int seconds, std::function<void()> onComplete) {
        if (auto screen = HunterPlayScreen::Instance()) screen->StartTimer(seconds, std::move(onComplete));
    };
    screens.pauseHunterTimer = [] {
        if (auto screen = HunterPlayScreen::Instance()) screen->PauseTimer();
    };
    screens.resumeHunterTimer = [] {
        if (auto screen = HunterPlayScreen::Instance()) screen->ResumeTimer();
    };
}

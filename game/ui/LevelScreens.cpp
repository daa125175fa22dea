/*
 * Fills two tables that let other code reach the level's screens: the panel catalogue, which maps
 * a screen's id to the template that builds it, and the callbacks through which the match opens,
 * closes and queries screens. Register fills the catalogue first, then the callbacks, and last
 * connects the link to the main screen. No callback stores a screen: those that act on an open one
 * look up its instance when called and do nothing if there is none.
 */
#include "game/ui/LevelScreens.h"

#include <string>
#include <utility>

#include "engine/core/Template.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameRegistry.h"
#include "game/match/MatchScreens.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MatchMatchingScreen.h"
#include "game/ui/PlayScreen.h"
#include "game/ui/PopupRate.h"
#include "game/ui/RoleSelectedScreen.h"
#include "game/ui/SelectRoleScreen.h"

namespace {

void RegisterPanels() {
    // The templates are found or registered before the configuration is looked up, so that step is
    // done even when there is no ConfigManager and the catalogue stays unfilled.
    const std::pair<UiPanelType, const TemplateBase*> panels[] = {
        {MainScreen::kId, Templates::FindOrRegister<MainScreen>("MainScreen", &MainScreen::Build)},
        {MatchMatchingScreen::kId,
         Templates::FindOrRegister<MatchMatchingScreen>("MatchMatchingScreen", &MatchMatchingScreen::Build)},
        {SelectRoleScreen::kId,
         Templates::FindOrRegister<SelectRoleScreen>("SelectRoleScreen", &SelectRoleScreen::Build)},
        {RoleSelectedScreen::kId,
         Templates::FindOrRegister<RoleSelectedScreen>("RoleSelectedScreen", &RoleSelectedScreen::Build)},
        {PlayScreen::kId, Templates::FindOrRegister<PlayScreen>("PlayScreen", &PlayScreen::Build)},
    };
    auto config = Singleton<ConfigManager>::Instance();
    if (!config) return;
    // Assigning by id overwrites an earlier entry, so registering again replaces a panel's
    // template.
    for (const auto& [id, tmpl] : panels) config->uiConfig.panelInstances[id] = tmpl;
}

void ConnectMatchScreens() {
    MatchScreens& screens = MatchScreens::Get();
    screens.showMainScreen = [] { MainScreen::Show(); };
    // The main screen asks on its own on that level; the match's request then finds it open.
    screens.showRatePopup = [] {
        if (!PopupRate::Instance()) PopupRate::Show();
    };
    screens.showMatchmaking = [] { MatchMatchingScreen::Show(); };
    screens.closeMatchmaking = [] {
        if (auto screen = MatchMatchingScreen::Instance()) screen->Close();
    };
    screens.showRoleSelection = [] { SelectRoleScreen::Show(); };
    screens.showPlayScreen = [](const std::string& propName) { PlayScreen::Show(propName); };
    screens.playScreenExists = [] { return static_cast<bool>(PlayScreen::Instance()); };
    screens.startCountDown = [](int seconds) {
        if (auto screen = PlayScreen::Instance()) screen->StartCountDown(seconds);
    };
    screens.forceShowHideBtn = [] {
        if (auto screen = PlayScreen::Instance()) screen->ForceShowHideBtn();
    };
    screens.closePlayScreen = [] {
        if (auto screen = PlayScreen::Instance()) screen->Close();
    };
}
}  // namespace

void LevelScreens::Register(GameRegistry& registry) {
    RegisterPanels();
    ConnectMatchScreens();
    registry.links.showMainScreen.Connect([] { MainScreen::Show(); });
}

/*
 * Registers the victory and lose templates, enters them in the panel catalogue under their ids,
 * and points the match's hooks at the screens' Show functions.
 */
#include "game/ui/ResultScreens.h"

#include "engine/core/Template.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameRegistry.h"
#include "game/match/MatchScreens.h"
#include "game/ui/LoseScreen.h"
#include "game/ui/MultiplierBarConfig.h"
#include "game/ui/VictoryScreen.h"

void ResultScreens::Register(GameRegistry&) {
    // Read once and captured by value, so each victory screen built later uses the same settings
    // without loading them again.
    const MultiplierBarConfig bar = MultiplierBarConfig::Loaded();
    const TemplateBase* victory = Templates::Register<VictoryScreen>(
        "VictoryScreen", [bar](GameObject& root) { return VictoryScreen::Build(root, bar); });
    const TemplateBase* lose = Templates::Register<LoseScreen>("LoseScreen", &LoseScreen::Build);
    // Without a configuration manager the catalogue entries are skipped, but the hooks below are
    // still set.
    if (auto config = Singleton<ConfigManager>::Instance()) {
        config->uiConfig.panelInstances[VictoryScreen::kId] = victory;
        config->uiConfig.panelInstances[LoseScreen::kId] = lose;
    }

    MatchScreens& screens = MatchScreens::Get();
    screens.showVictoryScreen = [](IProp* player, const std::vector<IProp*>& bots, int coins) {
        VictoryScreen::Show(player, bots, coins);
    };
    screens.showLoseScreen = [](IProp* player, const std::vector<IProp*>& bots) {
        LoseScreen::Show(player, bots);
    };
}

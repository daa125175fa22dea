/*
 * Enters the panel templates of the outfits into the configuration manager's panel map, then hands
 * over to RewardPanels for the reward popups.
 */
#include "game/progression/RegisterProgression.h"

#include <string>
#include <utility>

#include "engine/core/Template.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameRegistry.h"
#include "game/progression/HunterUnlockScreen.h"
#include "game/progression/PopupSelectHunter.h"
#include "game/progression/PopupShop.h"
#include "game/progression/RewardPanels.h"

namespace {

void RegisterOutfitPanels() {
    // The templates are looked up or registered before the configuration is checked, so that
    // happens even when there is no map to put them in.
    const std::pair<UiPanelType, const TemplateBase*> panels[] = {
        {PopupShop::kId, Templates::FindOrRegister<PopupShop>("PopupShop", &PopupShop::Build)},
        {HunterUnlockScreen::kId,
         Templates::FindOrRegister<HunterUnlockScreen>("HunterUnlockScreen", &HunterUnlockScreen::Build)},
        {PopupSelectHunter::kId,
         Templates::FindOrRegister<PopupSelectHunter>("PopupSelectHunter", &PopupSelectHunter::Build)},
    };
    auto config = Singleton<ConfigManager>::Instance();
    if (!config) return;
    // Assigned by panel id, so an entry already there is replaced and a repeated call adds no
    // duplicates.
    for (const auto& [id, tmpl] : panels) config->uiConfig.panelInstances[id] = tmpl;
}
}  // namespace

void RegisterProgression(GameRegistry&) {
    // --- outfits: the shop, the hunter unlock screen, the hunter selection
    RegisterOutfitPanels();
    // --- rewards: daily reward, lucky wheel, online and offline gifts, chest room, leaderboard
    RewardPanels::Register();
}

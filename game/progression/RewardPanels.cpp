/*
 * Fills the panel catalogue with one template for each reward popup, keyed by its UiPanelType.
 * Each entry pairs a template name with the popup's static Build function, so a popup's layout
 * stays in its own class and this code only connects it to the key.
 */
#include "game/progression/RewardPanels.h"

#include "engine/core/Template.h"
#include "game/core/ConfigManager.h"
#include "game/progression/PopupChestRoom.h"
#include "game/progression/PopupDailyReward.h"
#include "game/progression/PopupLeaderboard.h"
#include "game/progression/PopupLuckyWheel.h"
#include "game/progression/PopupOfflineReward.h"
#include "game/progression/PopupOnlineReward.h"

void RewardPanels::Register() {
    auto config = Singleton<ConfigManager>::Instance();
    if (!config) return;
    // Taken by reference: the assignments below must land in ConfigManager's own catalogue, not in
    // a copy. Assigning by key also means a repeated call replaces entries and adds no duplicates.
    auto& panels = config->uiConfig.panelInstances;
    panels[UiPanelType::PopupDailyReward] =
        Templates::FindOrRegister<PopupDailyReward>("PopupDailyReward", &PopupDailyReward::Build);
    panels[UiPanelType::PopupLuckyWheel] =
        Templates::FindOrRegister<PopupLuckyWheel>("PopupLuckyWheel", &PopupLuckyWheel::Build);
    panels[UiPanelType::PopupOnlineReward] =
        Templates::FindOrRegister<PopupOnlineReward>("PopupOnlineReward", &PopupOnlineReward::Build);
    panels[UiPanelType::PopupOfflineReward] =
        Templates::FindOrRegister<PopupOfflineReward>("PopupOfflineReward", &PopupOfflineReward::Build);
    panels[UiPanelType::PopupChestRoom] =
        Templates::FindOrRegister<PopupChestRoom>("PopupChestRoom", &PopupChestRoom::Build);
    panels[UiPanelType::PopupLeaderboard] =
        Templates::FindOrRegister<PopupLeaderboard>("PopupLeaderboard", &PopupLeaderboard::Build);
}

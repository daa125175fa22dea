#include "game/progression/RewardPanels.h"

#include "engine/core/Template.h"
#include "game/core/ConfigManager.h"
#include "game/progression/PopupChestRoom.h"
#include "game/progression/PopupDailyReward.h"
#include "game/progression/PopupLeaderboard.h"
#include "game/progression/PopupLuckyWheel.h"
#include "game/progression/PopupOfflineReward.h"
#include "game/progression/PopupOnlineReward.h"

namespace {
template <class T>
const TemplateBase* Registered(const std::string& name, T* (*builder)(GameObject&)) {
    if (const TemplateBase* known = Templates::Find<T>(name)) return known;
    return Templates::Register<T>(name, builder);
}
}  // namespace

void RewardPanels::Register() {
    auto config = Singleton<ConfigManager>::Instance();
    if (!config) return;
    auto& panels = config->uiConfig.panelInstances;
    panels[UiPanelType::PopupDailyReward] =
        Registered<PopupDailyReward>("PopupDailyReward", &PopupDailyReward::Build);
    panels[UiPanelType::PopupLuckyWheel] =
        Registered<PopupLuckyWheel>("PopupLuckyWheel", &PopupLuckyWheel::Build);
    panels[UiPanelType::PopupOnlineReward] =
        Registered<PopupOnlineReward>("PopupOnlineReward", &PopupOnlineReward::Build);
    panels[UiPanelType::PopupOfflineReward] =
        Registered<PopupOfflineReward>("PopupOfflineReward", &PopupOfflineReward::Build);
    panels[UiPanelType::PopupChestRoom] =
        Registered<PopupChestRoom>("PopupChestRoom", &PopupChestRoom::Build);
    panels[UiPanelType::PopupLeaderboard] =
        Registered<PopupLeaderboard>("PopupLeaderboard", &PopupLeaderboard::Build);
}

/*
 * Gives both endings what they share: the list of bots for the result screen and the analytics
 * entry for the outcome.
 */
#include "game/collect/CollectMatchEnding.h"

#include "game/bots/BotHider.h"
#include "game/collect/CollectGameController.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/MapConfig.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticParam.h"

// Keeps spawn order and leaves out bots already destroyed. The player is not in the list; the
// endings pass it separately.
std::vector<IProp*> CollectMatchEnding::Participants(const CollectGameController& controller) {
    std::vector<IProp*> out;
    for (const Ref<BotHider>& bot : controller.botHiders)
        if (bot) out.push_back(bot.get());
    return out;
}

void CollectMatchEnding::LogOutcome(const CollectGameController& controller, const std::string& event) {
    auto gm = LiveSingleton<GameManager>();
    // Without a game manager the level is logged as "0" rather than the event being dropped.
    const std::string level = gm ? std::to_string(gm->data.user.level) : "0";
    const std::string name = controller.mapConfig ? controller.mapConfig->mapName : "";
    AnalyticManager::LogEvent(
        event, {{AnalyticParam::level, level}, {AnalyticParam::name, AnalyticManager::VerifyNaming(name)}});
}

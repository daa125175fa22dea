/*
 * Gathers what a match ending reports: the live bot hiders as a list, and one analytics event for
 * the outcome. Both read the controller without changing it.
 */
#include "game/match/MatchEnding.h"

#include "game/bots/BotHider.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/MapConfig.h"
#include "game/match/GameController.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticParam.h"

std::vector<IProp*> MatchEnding::Participants(const GameController& controller) {
    std::vector<IProp*> out;
    for (const Ref<BotHider>& bot : controller.botHiders)
        if (bot) out.push_back(bot.get());
    return out;
}

void MatchEnding::LogOutcome(const GameController& controller, const std::string& outcome) {
    auto gm = LiveSingleton<GameManager>();
    // A missing game manager gives level "0" and a missing map config an empty name, so the event
    // is still sent.
    const std::string level = gm ? std::to_string(gm->data.user.level) : "0";
    const std::string name = controller.mapConfig ? controller.mapConfig->mapName : "";
    AnalyticManager::LogEvent(
        outcome, {{AnalyticParam::level, level}, {AnalyticParam::name, AnalyticManager::VerifyNaming(name)}});
}

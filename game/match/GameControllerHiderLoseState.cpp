/*
 * Ends a match in which the hiding player was caught: shows the lose screen if it is hooked up,
 * then logs the outcome and the prop the player wore.
 */
#include "game/match/GameControllerHiderLoseState.h"

#include "game/characters/Player.h"
#include "game/characters/PropToggle.h"
#include "game/core/MapConfig.h"
#include "game/core/PropConfig.h"
#include "game/match/GameController.h"
#include "game/match/MatchEnding.h"
#include "game/match/MatchScreens.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticParam.h"

void GameControllerHiderLoseState::OnStart() {
    const MatchScreens& screens = MatchScreens::Get();
    if (screens.showLoseScreen)
        screens.showLoseScreen(context->player.get(), MatchEnding::Participants(*context));
    MatchEnding::LogOutcome(*context, "HiderLose");
    // Which prop gave the player away, per map.
    const PropToggle* toggle = context->player ? context->player->GetPropToggle() : nullptr;
    const PropConfig* worn = toggle ? toggle->GetPropConfig() : nullptr;
    const std::string map = context->mapConfig ? context->mapConfig->mapName : "";
    // The map is part of the event name and the prop is its parameter, so props are counted per
    // map. A missing player or prop is still logged, with an empty name.
    AnalyticManager::LogEvent(AnalyticManager::VerifyNaming(map) + "_HiderLoseProp", AnalyticParam::name,
                              AnalyticManager::VerifyNaming(worn ? worn->name : ""));
}

#include "game/match/GameControllerHiderLoseState.h"

#include "game/characters/Player.h"
#include "game/characters/PropToggle.h"
#include "game/core/MapConfig.h"
#include "game/core/PropConfig.h"
#include "game/match/GameController.h"
#include "game/match/MatchEnding.h"
#include "game/match/MatchScreens.h"

void GameControllerHiderLoseState::OnStart() {
    const MatchScreens& screens = MatchScreens::Get();
    if (screens.showLoseScreen)
        screens.showLoseScreen(context->player.get(), MatchEnding::Participants(*context));
    MatchEnding::LogOutcome(*context, "HiderLose");
    if (!screens.logEvent) return;
    const PropConfig* worn = context->player && context->player->GetPropToggle()
                                 ? context->player->GetPropToggle()->GetPropConfig()
                                 : nullptr;
    const std::string map = context->mapConfig ? context->mapConfig->mapName : "";
    screens.logEvent(map + "_HiderLoseProp", {{"name", worn ? worn->name : ""}});
}

/*
 * Ends a match the hunting player lost on time: shows the lose screen if it is hooked up and logs
 * the outcome.
 */
#include "game/match/GameControllerHunterLoseState.h"

#include "game/characters/Player.h"
#include "game/match/GameController.h"
#include "game/match/MatchEnding.h"
#include "game/match/MatchScreens.h"

void GameControllerHunterLoseState::OnStart() {
    const MatchScreens& screens = MatchScreens::Get();
    if (screens.showLoseScreen)
        screens.showLoseScreen(context->player.get(), MatchEnding::Participants(*context));
    MatchEnding::LogOutcome(*context, "HunterLose");
}

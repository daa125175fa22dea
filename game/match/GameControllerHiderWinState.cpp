/*
 * Ends a match the hiding player won: the victory screen, if hooked up, gets the player, the
 * participants and the coins, and the outcome is logged either way.
 */
#include "game/match/GameControllerHiderWinState.h"

#include "game/characters/Player.h"
#include "game/match/GameController.h"
#include "game/match/MatchEnding.h"
#include "game/match/MatchScreens.h"

void GameControllerHiderWinState::OnStart() {
    const MatchScreens& screens = MatchScreens::Get();
    if (screens.showVictoryScreen)
        screens.showVictoryScreen(context->player.get(), MatchEnding::Participants(*context),
                                  MatchEnding::kWinCoins);
    MatchEnding::LogOutcome(*context, "HiderWin");
}

/*
 * Halts the hunter at once, then has a routine on the controller freeze the player and start the
 * celebration, wait, open the victory screen and log the win.
 */
#include "game/collect/CollectGameControllerWinState.h"

#include "game/bots/BotHunter.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerMovement.h"
#include "game/collect/CollectGameController.h"
#include "game/collect/CollectMatchEnding.h"
#include "game/match/MatchScreens.h"

void CollectGameControllerWinState::OnStart() {
    if (context->botHunter) context->botHunter->StopPatrol();
    context->StartRoutine(WinRoutine(context));
}

Routine CollectGameControllerWinState::WinRoutine(CollectGameController* c) {
    if (c->player) {
        if (c->player->Movement()) c->player->Movement()->SetMovable(false);
        c->player->Victory();
    }
    co_await Wait(CollectMatchEnding::kVictorySeconds);
    // The player is read again after the wait, and the log entry below is written whether or not a
    // screen is set.
    if (const auto& show = MatchScreens::Get().showVictoryScreen)
        show(c->player.get(), CollectMatchEnding::Participants(*c), CollectMatchEnding::kWinCoins);
    CollectMatchEnding::LogOutcome(*c, "CollectModeWin");
}

/*
 * Ends a match the hunting player won: announces the win and clears the first-time hunter flag at
 * once, then shows the victory screen and logs the outcome after a delay.
 */
#include "game/match/GameControllerHunterWinState.h"

#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/match/GameController.h"
#include "game/match/MatchEnding.h"
#include "game/match/MatchEvents.h"
#include "game/match/MatchScreens.h"

void GameControllerHunterWinState::OnStart() {
    if (auto* ev = MatchEvents::Instance()) ev->OnPlayerHunterWin.Dispatch();
    if (auto gm = LiveSingleton<GameManager>()) gm->data.user.isFirstTimePlayHunter = false;
    Ref<GameController> controller(context);
    // Copied for the delayed call, which must not depend on this state still existing when it
    // fires.
    std::vector<IProp*> found = _botHiderFound;
    Tweens::DelayedCall(
        kScreenSeconds,
        [controller, found] {
            if (!controller) return;
            const MatchScreens& screens = MatchScreens::Get();
            if (screens.showVictoryScreen) screens.showVictoryScreen(nullptr, found, MatchEnding::kWinCoins);
            MatchEnding::LogOutcome(*controller, "HunterWin");
        },
        /*ignoreTimeScale=*/true)
        .SetTarget(context);
}

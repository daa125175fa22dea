#pragma once
// The player hunts: the bots stand as props at hiding places (each a different prop), outlined
// and layered like the map's real props so that looks give nothing away; the first-person hunter
// appears at its spawn, frozen for the set-up, then the hunting countdown runs. Finding the last
// hider wins (2 s later); the countdown's end loses.
//
// The countdown, the count of found hiders and the win belong to the hunter play screen
// (MatchScreens' hunter hooks); the phase gives the countdown its completion, the loss.
#include "engine/routine/Routine.h"
#include "game/core/Enums.h"
#include "game/core/StateBase.h"

class GameController;

class GameControllerBeHunterState : public StateBase<GameController> {
public:
    static constexpr float kPlaceSeconds = 0.5f;   // before the bots are placed
    static constexpr float kFreezeSeconds = 2.5f;  // before the hunter may move

    GameControllerBeHunterState(GameController* owner, HunterSkin hunterSkin)
        : StateBase(owner), _hunterSkin(hunterSkin) {}
    void OnStart() override;
    void OnEnd() override;

    // The hunting countdown of the hunter play screen, held during a grab.
    static void PauseTimer();
    static void ResumeTimer();

    // Time is up: no player row on the lose screen.
    static void TimeUp(GameController* controller);

private:
    static Routine HunterRoutine(GameController* controller, HunterSkin skin);
    static GameControllerBeHunterState* Current();

    HunterSkin _hunterSkin = HunterSkin::Default;
};

#pragma once
// The player hunts: the bots stand as props at hiding places (each a different prop), outlined
// and layered like the map's real props so that looks give nothing away; the first-person hunter
// appears at its spawn, frozen for the set-up, then the hunting countdown runs. Finding the last
// hider wins (2 s later); the countdown's end loses.
//
// The countdown and the count of found hiders belong to the hunter play screen; until a screen
// connects MatchScreens::startHunterTimer the phase keeps a stand-in of both, so a match ends.
#include <functional>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/Enums.h"
#include "game/core/StateBase.h"

class GameController;
class IProp;

class GameControllerBeHunterState : public StateBase<GameController> {
public:
    static constexpr float kPlaceSeconds = 0.5f;   // before the bots are placed
    static constexpr float kFreezeSeconds = 2.5f;  // before the hunter may move
    static constexpr float kWinSeconds = 2.f;      // from the last find to the win

    GameControllerBeHunterState(GameController* owner, HunterSkin hunterSkin)
        : StateBase(owner), _hunterSkin(hunterSkin) {}
    void OnStart() override;
    void OnEnd() override;

    // The hunting countdown of the hunter play screen (or the stand-in's), held during a grab.
    static void PauseTimer();
    static void ResumeTimer();
    bool TimerRunning() const { return _standInTimer && !_timerPaused; }
    float TimeLeft() const { return _timeLeft; }  // the stand-in's, seconds
    const std::vector<IProp*>& Found() const { return _found; }

    // Time is up: no player row on the lose screen.
    static void TimeUp(GameController* controller);

private:
    static Routine HunterRoutine(GameController* controller, HunterSkin skin);
    static Routine CountDownStandIn(GameController* controller, float seconds);
    static Routine WinStandIn(GameController* controller);
    static GameControllerBeHunterState* Current();
    void OnPlayerFoundHider(IProp* hider);

    HunterSkin _hunterSkin = HunterSkin::Default;
    bool _standInTimer = false, _timerPaused = false;
    float _timeLeft = 0.f;
    std::vector<IProp*> _found;
};

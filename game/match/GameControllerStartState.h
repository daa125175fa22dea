#pragma once
// Matchmaking: the bots pop in, the bot hunter is created, and the player is asked for a role
// (on level 1 the hider role is taken at once). The match clock starts here.
#include "engine/routine/Routine.h"
#include "game/core/StateBase.h"

class GameController;

class GameControllerStartState : public StateBase<GameController> {
public:
    static constexpr float kNearShotSeconds = 1.f;
    static constexpr float kHunterSeconds = 1.3f;
    static constexpr float kPopInSeconds = 0.7f;
    static constexpr float kMaxPopInDelay = 1.f;  // real seconds

    using StateBase::StateBase;
    void OnStart() override;
    void OnEnd() override;

private:
    static Routine MatchmakingRoutine(GameController* controller);
};

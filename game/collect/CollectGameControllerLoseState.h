#pragma once
// The match is lost, caught by the hunter or out of time: the hunter halts, the player shows
// as a person, disappointed, and 1.5 s later the lose screen opens.
#include "engine/routine/Routine.h"
#include "game/core/StateBase.h"

class CollectGameController;

class CollectGameControllerLoseState : public StateBase<CollectGameController> {
public:
    // `getCaught`: the hunter caught the player (false: the countdown ran out).
    CollectGameControllerLoseState(CollectGameController* owner, bool getCaught)
        : StateBase(owner), _getCaught(getCaught) {}
    void OnStart() override;
    bool GetCaught() const { return _getCaught; }

private:
    static Routine LoseRoutine(CollectGameController* controller);
    bool _getCaught;
};

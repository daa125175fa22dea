#pragma once
// Every star collected: the hunter halts, the player celebrates, and 2 s later the victory
// screen offers the 100 coins of a win.
#include "engine/routine/Routine.h"
#include "game/core/StateBase.h"

class CollectGameController;

class CollectGameControllerWinState : public StateBase<CollectGameController> {
public:
    using StateBase::StateBase;
    void OnStart() override;

private:
    static Routine WinRoutine(CollectGameController* controller);
};

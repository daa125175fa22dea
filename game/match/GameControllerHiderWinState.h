#pragma once
// The player hid through the whole search: the victory screen with 100 coins.
#include "game/core/StateBase.h"

class GameController;

class GameControllerHiderWinState : public StateBase<GameController> {
public:
    using StateBase::StateBase;
    void OnStart() override;
};

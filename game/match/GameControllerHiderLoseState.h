#pragma once
// The bot hunter caught the player: the lose screen, and which prop gave the player away.
#include "game/core/StateBase.h"

class GameController;

class GameControllerHiderLoseState : public StateBase<GameController> {
public:
    using StateBase::StateBase;
    void OnStart() override;
};

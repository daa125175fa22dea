#pragma once
// The hunting countdown ran out: the lose screen lists the bot hiders, with no player row.
#include "game/core/StateBase.h"

class GameController;

class GameControllerHunterLoseState : public StateBase<GameController> {
public:
    using StateBase::StateBase;
    void OnStart() override;
};

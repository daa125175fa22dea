#pragma once
// The player found every hider: the hunter's victory, then the victory screen with the found
// hiders and 100 coins. The first hunter win ends the hunter's first-time help.
#include <vector>

#include "game/core/StateBase.h"

class GameController;
class IProp;

class GameControllerHunterWinState : public StateBase<GameController> {
public:
    static constexpr float kScreenSeconds = 2.f;  // real time

    GameControllerHunterWinState(GameController* owner, std::vector<IProp*> botHiderFound)
        : StateBase(owner), _botHiderFound(std::move(botHiderFound)) {}
    void OnStart() override;

private:
    std::vector<IProp*> _botHiderFound;
};

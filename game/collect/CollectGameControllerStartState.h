#pragma once
// Matchmaking of a collect match: the near shot with the player's name, the bot hiders popping
// in one by one within a second, then every character given a different prop of the map, which
// pops in a second later; then the play state.
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/StateBase.h"

class CollectGameController;
class PropConfig;

class CollectGameControllerStartState : public StateBase<CollectGameController> {
public:
    static constexpr float kNearShotSeconds = 1.f;
    static constexpr float kMaxPopInDelay = 1.f;  // real seconds
    static constexpr float kPopInSeconds = 0.7f;
    static constexpr float kAfterPopInSeconds = 1.3f;
    static constexpr float kPropsSeconds = 1.f;
    static constexpr float kShowPropsSeconds = 1.f;

    using StateBase::StateBase;
    void OnStart() override;
    void OnEnd() override;

    // One prop each, drawn without putting back from `props` (the player first, then the bots
    // in order). A map with too few props to go round hands the rest out again from the full
    // list rather than leaving a character without one.
    static std::vector<const PropConfig*> DrawProps(std::vector<const PropConfig*> props, int characters);

private:
    static Routine MatchmakingRoutine(CollectGameController* controller);
};

#pragma once
// Play of a collect match: a tour of the stars, the play screen with its intro (which stops the
// game's time until the player closes it), then the countdown with the bot hiders running; the
// door opens and the hunter appears 2 s into the countdown, and patrols 0.5 s later. The match
// is won or lost from the play screen (stars, countdown) or by the hunter's catch.
#include "engine/routine/Routine.h"
#include "game/core/StateBase.h"

class CollectGameController;

class CollectGameControllerPlayState : public StateBase<CollectGameController> {
public:
    static constexpr float kStarShotSeconds = 1.f;      // per star of the tour
    static constexpr float kAfterIntroSeconds = 0.5f;   // game time: ends only once the intro is closed
    static constexpr float kHunterAfterSeconds = 2.f;   // from the countdown's start to the hunter
    static constexpr float kPatrolAfterSeconds = 0.5f;  // from the hunter to its patrol

    using StateBase::StateBase;
    void OnStart() override;
    void OnEnd() override;  // the waypoint markers off; the routine runs on

private:
    static Routine PlayRoutine(CollectGameController* controller);
};

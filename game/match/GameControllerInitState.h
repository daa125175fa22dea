#pragma once
// Sets a match up: the map copy, the player and one bot hider per spawn point; the overview
// shot, then the player's preview shot; then the main screen, where it waits for StartGame.
#include "engine/routine/Routine.h"
#include "game/core/StateBase.h"

class GameController;

class GameControllerInitState : public StateBase<GameController> {
public:
    static constexpr float kOverviewSeconds = 1.5f;
    static constexpr float kPreviewSeconds = 1.f;

    using StateBase::StateBase;
    void OnStart() override;

    // Builds the map and the characters under the controller's map container (steps 1-7).
    // False (logged) when the level's map cannot be placed.
    static bool BuildMatch(GameController& controller);

private:
    static Routine InitRoutine(GameController* controller);
};

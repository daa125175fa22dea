#pragma once
// Sets a collect match up: the map copy, the bot hunter (switched off until the play state
// needs it), the player and one bot hider per spawn point (both off), the stars; the overview
// shot, then the player's preview shot; then the main screen, where it waits for StartGame.
#include "engine/routine/Routine.h"
#include "game/core/StateBase.h"

class CollectGameController;

class CollectGameControllerInitState : public StateBase<CollectGameController> {
public:
    static constexpr float kOverviewSeconds = 1.5f;
    static constexpr float kPreviewSeconds = 1.f;
    static constexpr const char* kNoName = "You";  // the player's tag without a chosen name

    using StateBase::StateBase;
    void OnStart() override;

    // Builds the map, the characters and the stars under the controller's map container
    // (steps 1-8). False (logged) when the level's map or a template is missing.
    static bool BuildMatch(CollectGameController& controller);

private:
    static Routine InitRoutine(CollectGameController* controller);
};

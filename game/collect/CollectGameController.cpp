/*
 * Drives the match by swapping state objects: Init, StartGame, Win and Lose each build a state
 * around this controller and hand it to ChangeState. The states do the work and keep the match's
 * data in the controller's public fields. Win and Lose first ask Ended, which reads the outcome
 * from the type of the current state, so no separate flag has to be kept in step.
 */
#include "game/collect/CollectGameController.h"

#include <typeinfo>

#include "game/characters/ActiveCamRule.h"
#include "game/characters/InGameCameraController.h"
#include "game/collect/CollectGameControllerInitState.h"
#include "game/collect/CollectGameControllerLoseState.h"
#include "game/collect/CollectGameControllerStartState.h"
#include "game/collect/CollectGameControllerWinState.h"
#include "game/core/Singleton.h"

void CollectGameController::Awake() { _instance = this; }

void CollectGameController::OnDestroy() {
    // Clears the shared reference only if it still points here; a newer controller whose Awake has
    // already run keeps its place.
    if (_instance.get() == this) _instance.Reset();
}

void CollectGameController::Start() {
    if (cameraController) cameraController->SetCamCullingMask(false);
}

void CollectGameController::Init() { ChangeState(std::make_unique<CollectGameControllerInitState>(this)); }

void CollectGameController::StartGame() {
    ChangeState(std::make_unique<CollectGameControllerStartState>(this));
}

void CollectGameController::ChangeActiveCam(VirtualCamera* vCam) {
    ActiveCamRule::ChangeActiveCam(vCams, vCam);
}

// Compares exact types, so a class derived from the win or lose state would not count as an
// ending. Before the first state the answer is false.
bool CollectGameController::Ended() const {
    const auto* state = CurrentState();
    return state && (typeid(*state) == typeid(CollectGameControllerWinState) ||
                     typeid(*state) == typeid(CollectGameControllerLoseState));
}

void CollectGameController::Win() {
    if (Ended()) return;
    ChangeState(std::make_unique<CollectGameControllerWinState>(this));
}

void CollectGameController::Lose(bool getCaught) {
    if (Ended()) return;
    ChangeState(std::make_unique<CollectGameControllerLoseState>(this, getCaught));
}

std::string CollectGameController::CurrentStateName() const {
    if (!CurrentState()) return "";
    return PlainTypeName(typeid(*CurrentState()));
}

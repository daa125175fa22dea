/*
 * Drives a match by swapping state objects, each built with this controller as its owner. Init and
 * StartGame change state unconditionally, while the role choices, the re-roll and the end of
 * hiding first check which phase is running and do nothing in the wrong one. The states work on
 * the public fields here, so those fields carry the match from one phase to the next.
 */
#include "game/match/GameController.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/characters/ActiveCamRule.h"
#include "game/characters/InGameCameraController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerHunter.h"
#include "game/characters/PropToggle.h"
#include "game/core/PropConfig.h"
#include "game/core/RegionConfig.h"
#include "game/core/Singleton.h"
#include "game/match/GameControllerBeHunterState.h"
#include "game/match/GameControllerHidingState.h"
#include "game/match/GameControllerInitState.h"
#include "game/match/GameControllerSearchingState.h"
#include "game/match/GameControllerStartState.h"
#include "game/match/HideRegion.h"
#include "game/match/Map.h"

void GameController::Awake() { _instance = this; }

// The instance is cleared only if it is still this one, so a controller destroyed after a newer
// one has awoken leaves the newer one registered.
void GameController::OnDestroy() {
    if (_instance.get() == this) _instance.Reset();
}

void GameController::Start() {
    if (cameraController) cameraController->SetCamCullingMask(false);
    _timeFromStart = -1.f;
}

void GameController::Update() {
    StateMachineBase<GameController>::Update();
    // A negative value means the clock is stopped, so time adds up only after StartClock has set
    // it to 0.
    if (_timeFromStart >= 0.f) _timeFromStart += Time::deltaTime();
}

void GameController::Init() { ChangeState(std::make_unique<GameControllerInitState>(this)); }

void GameController::StartGame() { ChangeState(std::make_unique<GameControllerStartState>(this)); }

void GameController::SelectHider(const PropConfig* propConfig) {
    // Compares the exact type, so a second choice made after the state has changed is dropped.
    if (!CurrentState() || typeid(*CurrentState()) != typeid(GameControllerStartState)) return;
    ChangeState(std::make_unique<GameControllerHidingState>(this, propConfig));
}

void GameController::SelectHunter(HunterSkin hunterSkin) {
    if (!CurrentState() || typeid(*CurrentState()) != typeid(GameControllerStartState)) return;
    ChangeState(std::make_unique<GameControllerBeHunterState>(this, hunterSkin));
}

void GameController::EndHiding() {
    if (!CurrentState() || typeid(*CurrentState()) != typeid(GameControllerHidingState)) return;
    ChangeState(std::make_unique<GameControllerSearchingState>(this));
}

// A prop that fits three regions is listed once, so it is no likelier to be drawn than one that
// fits a single region.
std::vector<const PropConfig*> GameController::ReRollCandidates(const PropConfig* current) const {
    std::vector<const PropConfig*> out;
    if (!map) return out;
    for (HideRegion* region : map->hideRegions) {
        if (!region || !region->GetRegionConfig()) continue;
        for (const PropConfig* prop : region->GetRegionConfig()->fitProps)
            if (prop != current && std::find(out.begin(), out.end(), prop) == out.end()) out.push_back(prop);
    }
    return out;
}

std::string GameController::ReRoll() {
    if (!CurrentState() || typeid(*CurrentState()) != typeid(GameControllerHidingState)) return "";
    if (!player || !player->GetPropToggle()) return "";
    std::vector<const PropConfig*> candidates = ReRollCandidates(player->GetPropToggle()->GetPropConfig());
    if (candidates.empty()) return "";
    // The upper bound has to be exclusive: with 4 candidates the index runs from 0 to 3.
    const PropConfig* prop =
        candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    player->GetPropToggle()->SetProp(prop, true);
    return prop->name;
}

void GameController::ChangeActiveCam(VirtualCamera* vCam) { ActiveCamRule::ChangeActiveCam(vCams, vCam); }

std::string GameController::CurrentStateName() const {
    if (!CurrentState()) return "";
    return PlainTypeName(typeid(*CurrentState()));
}

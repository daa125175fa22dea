/*
 * Runs the match as one timed routine on the controller: star shots, play screen, countdown, then
 * the hunter. The routine outlives a change of state, so after each of the last two waits it asks
 * the controller whether the match has ended. The references it uses are tested after the waits,
 * since objects may disappear in between.
 */
#include "game/collect/CollectGameControllerPlayState.h"

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/fx/WaypointMarker.h"
#include "game/bots/BotHider.h"
#include "game/bots/BotHunter.h"
#include "game/characters/CharacterName.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerMovement.h"
#include "game/collect/CollectGameController.h"
#include "game/core/MapConfig.h"
#include "game/match/Door.h"
#include "game/match/Map.h"
#include "game/match/MatchScreens.h"
#include "game/match/Star.h"
#include "game/ui/AudioAssistant.h"

void CollectGameControllerPlayState::OnStart() { context->StartRoutine(PlayRoutine(context)); }

void CollectGameControllerPlayState::OnEnd() { WaypointMarker::SetAllShown(false); }

Routine CollectGameControllerPlayState::PlayRoutine(CollectGameController* c) {
    // The player has stood since the set-up (see the init state) and may move once the play
    // screen, which counts the stars, is up.
    for (const Ref<Star>& star : std::vector<Ref<Star>>(c->stars)) {
        // The loop walks a copy of the list, so changes to the controller's stars during a wait do
        // not disturb it; a star destroyed meanwhile is skipped without costing a shot.
        if (!star) continue;
        c->ChangeActiveCam(star->PreviewVCam());
        co_await Wait(kStarShotSeconds);
    }

    const MatchScreens& screens = MatchScreens::Get();
    if (screens.showCollectModePlayScreen) screens.showCollectModePlayScreen();
    if (c->player) {
        c->ChangeActiveCam(c->player->FollowVCam());
        // Movement is released only after the play screen's callback has run, which ends the hold
        // set in BuildMatch.
        if (c->player->Movement()) c->player->Movement()->SetMovable(true);
    }
    co_await Wait(kAfterIntroSeconds);

    if (c->player && c->player->characterName) c->player->characterName->SetActive(false);
    WaypointMarker::SetAllShown(true);
    if (c->map)
        for (const Ref<BotHider>& bot : c->botHiders)
            if (bot) bot->StartRunning(c->map->hideRegions);
    // Without a map config the countdown is started with 0.
    if (screens.startCollectCountDown)
        screens.startCollectCountDown(c->mapConfig ? c->mapConfig->runTime : 0);
    AudioAssistant::Shot(TypeSound::StartGame);
    co_await Wait(kHunterAfterSeconds);

    // A match already decided sends no hunter out after it.
    if (c->Ended()) co_return;
    if (c->map && c->map->door) c->map->door->Open();
    if (c->botHunter) c->botHunter->gameObject()->SetActive(true);
    co_await Wait(kPatrolAfterSeconds);

    // Asked again because the match can end during the last half second; without this test, a
    // hunter already halted by the win or lose state would be sent on patrol.
    if (c->Ended()) co_return;
    if (c->botHunter && c->map) c->botHunter->StartPatrol(c->map->PatrolPoints());
}

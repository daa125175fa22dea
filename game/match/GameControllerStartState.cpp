/*
 * Fills the scene for a match and settles the player's role. MatchmakingRoutine shows the
 * matchmaking screen, moves to a near shot of the player, schedules a random pop-in for each bot,
 * creates the bot hunter and then takes or asks for a role before it starts the clock. Leaving the
 * state closes the matchmaking screen.
 */
#include "game/match/GameControllerStartState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/bots/BotHider.h"
#include "game/bots/BotHunter.h"
#include "game/characters/CharacterName.h"
#include "game/characters/Player.h"
#include "game/characters/PropToggle.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/match/GameController.h"
#include "game/match/Map.h"
#include "game/match/MatchScreens.h"
#include "game/progression/SkinManager.h"
#include "game/ui/ZEVibrate.h"

void GameControllerStartState::OnStart() { context->StartRoutine(MatchmakingRoutine(context)); }

void GameControllerStartState::OnEnd() {
    if (MatchScreens::Get().closeMatchmaking) MatchScreens::Get().closeMatchmaking();
}

Routine GameControllerStartState::MatchmakingRoutine(GameController* c) {
    const MatchScreens& screens = MatchScreens::Get();
    if (screens.showMatchmaking) screens.showMatchmaking();
    if (c->player) {
        c->ChangeActiveCam(c->player->NearTopDownVCam());
        if (c->player->characterName) c->player->characterName->SetActive(true);
    }
    co_await Wait(kNearShotSeconds);

    for (const Ref<BotHider>& bot : c->botHiders) {
        // The delayed call runs after this loop is over, so it captures its own Ref and tests it
        // in case the bot was destroyed meanwhile.
        Ref<BotHider> ref = bot;
        Tweens::DelayedCall(
            Random::Range(0.f, kMaxPopInDelay),
            [ref] {
                if (!ref) return;
                ref->gameObject()->SetActive(true);
                // The qualified name calls PropToggle's own Poof, even where a derived class
                // overrides it.
                if (ref->propToggle) ref->propToggle->PropToggle::Poof(false);
                if (Transform* outfit = ref->skinManager ? ref->skinManager->transform() : nullptr) {
                    // The outfit starts at scale 0 and grows to 1; OutBack overshoots a little
                    // before it settles.
                    outfit->SetLocalScale(Vec3(0.f));
                    Tweens::Scale(outfit, Vec3(1.f), kPopInSeconds).SetEase(Ease::OutBack);
                }
                ZEVibrate::Haptic(ZeHapticTypes::RigidImpact);
            },
            /*ignoreTimeScale=*/true);
    }
    // Without a template or a spawn no hunter is made, and the searching routine then ends early.
    if (c->botHunterTemplate && c->map && c->map->botHunterSpawn) {
        const Transform* at = c->map->botHunterSpawn.get();
        c->botHunter =
            Instantiate(*c->botHunterTemplate, c->mapContainer.get(), at->position(), at->rotation());
    }
    co_await Wait(kHunterSeconds);

    auto gm = LiveSingleton<GameManager>();
    if (gm && gm->data.user.level == 1)
        c->SelectHider(nullptr);
    else if (screens.showRoleSelection)
        screens.showRoleSelection();
    // The clock starts as soon as the role screen has been asked for, without waiting for an
    // answer.
    c->StartClock();
}

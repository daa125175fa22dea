/*
 * Stages matchmaking as one timed routine: bots pop in at random moments, props are drawn and
 * built while hidden, and then all are revealed together before the play state takes over.
 * DrawProps returns one entry per character, and the routine relies on its order to pair props
 * with the player and the bots. Splitting SetProp from ToggleProp is what separates the building
 * of the models from their reveal.
 */
#include "game/collect/CollectGameControllerStartState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/bots/BotHider.h"
#include "game/characters/CharacterName.h"
#include "game/characters/Player.h"
#include "game/characters/PropToggle.h"
#include "game/collect/CollectGameController.h"
#include "game/collect/CollectGameControllerPlayState.h"
#include "game/match/Map.h"
#include "game/match/MatchScreens.h"
#include "game/progression/SkinManager.h"
#include "game/ui/ZEVibrate.h"

void CollectGameControllerStartState::OnStart() { context->StartRoutine(MatchmakingRoutine(context)); }

void CollectGameControllerStartState::OnEnd() {
    if (const auto& close = MatchScreens::Get().closeMatchmaking) close();
}

// The result has exactly `characters` entries. Two props for three characters: the first two draws
// use up both, the list is refilled, and the third draw repeats one of them. An empty list gives
// null entries, which the caller skips.
std::vector<const PropConfig*> CollectGameControllerStartState::DrawProps(
    std::vector<const PropConfig*> props, int characters) {
    // Kept whole as the source for refills, since the draws erase from `props`.
    const std::vector<const PropConfig*> all = props;
    std::vector<const PropConfig*> out;
    for (int i = 0; i < characters; ++i) {
        if (props.empty()) props = all;
        if (props.empty()) {
            out.push_back(nullptr);
            continue;
        }
        const size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(props.size())));
        out.push_back(props[pick]);
        props.erase(props.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return out;
}

Routine CollectGameControllerStartState::MatchmakingRoutine(CollectGameController* c) {
    if (const auto& show = MatchScreens::Get().showMatchmaking) show();
    if (c->player) {
        c->ChangeActiveCam(c->player->NearTopDownVCam());
        if (c->player->characterName) c->player->characterName->SetActive(true);
    }
    co_await Wait(kNearShotSeconds);

    for (const Ref<BotHider>& bot : c->botHiders) {
        // The delayed call runs after this loop has moved on, so it captures its own reference and
        // tests it before use.
        Ref<BotHider> ref = bot;
        Tweens::DelayedCall(
            Random::Range(0.f, kMaxPopInDelay),
            [ref] {
                if (!ref) return;
                ref->gameObject()->SetActive(true);
                // The qualified name calls the base version even if the object's class overrides
                // Poof.
                if (ref->propToggle) ref->propToggle->PropToggle::Poof(false);
                if (Transform* outfit = ref->skinManager ? ref->skinManager->transform() : nullptr) {
                    outfit->SetLocalScale(Vec3(0.f));
                    Tweens::Scale(outfit, Vec3(1.f), kPopInSeconds).SetEase(Ease::OutBack);
                }
                ZEVibrate::Haptic(ZeHapticTypes::RigidImpact);
            },
            /*ignoreTimeScale=*/true);
    }
    // At normal time scale, 1.3 s outlasts the longest delay of 1 s, so the bots are active before
    // props are handed out. A pop-in begun at 0.9 s still runs until 1.6 s.
    co_await Wait(kAfterPopInSeconds);

    if (!c->map || !c->player) co_return;
    // Entry 0 is the player's and entry i + 1 belongs to bot i. The count is at least 1, so
    // front() is valid even without bots.
    const std::vector<const PropConfig*> props =
        DrawProps(c->map->GetNormalPropConfigs(), 1 + static_cast<int>(c->botHiders.size()));
    if (props.front() && c->player->GetPropToggle())
        c->player->GetPropToggle()->SetProp(props.front(), false);
    for (size_t i = 0; i < c->botHiders.size(); ++i)
        if (c->botHiders[i] && props[i + 1] && c->botHiders[i]->GetPropToggle())
            c->botHiders[i]->GetPropToggle()->SetProp(props[i + 1], false);
    co_await Wait(kPropsSeconds);

    // SetProp left the prop roots off; this turns them on, hides the persons and scales the props
    // up from zero.
    if (c->player && c->player->GetPropToggle()) c->player->GetPropToggle()->ToggleProp(true, true);
    for (const Ref<BotHider>& bot : c->botHiders)
        if (bot && bot->GetPropToggle()) bot->GetPropToggle()->ToggleProp(true, true);
    co_await Wait(kShowPropsSeconds);

    c->ChangeState(std::make_unique<CollectGameControllerPlayState>(c));
}

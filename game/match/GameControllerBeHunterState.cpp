/*
 * Runs the phase in which the player hunts. One routine on the controller disguises and places the
 * bots, gives the map's props the same look, spawns the hunter and, after a freeze, starts the
 * countdown. The routine is static and works through the controller, and OnEnd stops it together
 * with the controller's other routines. When the countdown completes, TimeUp moves to the lose
 * state.
 */
#include "game/match/GameControllerBeHunterState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/fx/OutlineHighlight.h"
#include "game/bots/BotHider.h"
#include "game/characters/CharacterName.h"
#include "game/characters/InGameCameraController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerHunter.h"
#include "game/characters/Prop.h"
#include "game/characters/PropToggle.h"
#include "game/core/ConfigManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/MapConfig.h"
#include "game/core/Utils.h"
#include "game/match/GameController.h"
#include "game/match/GameControllerHunterLoseState.h"
#include "game/match/Map.h"
#include "game/match/MatchScreens.h"

// Null when there is no controller or another phase is running; TimeUp uses it as its guard.
GameControllerBeHunterState* GameControllerBeHunterState::Current() {
    auto controller = GameController::Instance();
    return controller ? dynamic_cast<GameControllerBeHunterState*>(controller->CurrentState()) : nullptr;
}

void GameControllerBeHunterState::OnStart() {
    const MatchScreens& screens = MatchScreens::Get();
    if (screens.showHunterPlayScreen) screens.showHunterPlayScreen();
    context->StartRoutine(HunterRoutine(context, _hunterSkin));
}

void GameControllerBeHunterState::OnEnd() { context->StopAllRoutines(); }

Routine GameControllerBeHunterState::HunterRoutine(GameController* c, HunterSkin skin) {
    co_await Wait(kPlaceSeconds);
    if (!c->map) co_return;
    if (c->player) c->player->gameObject()->SetActive(false);
    if (c->cameraController) c->cameraController->SetFadeObstruction(nullptr);

    auto config = LiveSingleton<ConfigManager>();
    // A local list that shrinks as props are handed out, so no entry goes to two bots. With 3
    // props and 5 bots, the last two get no SetProp call and keep what they had.
    std::vector<const PropConfig*> props = c->map->GetNormalPropConfigs();
    for (const Ref<BotHider>& bot : c->botHiders) {
        if (!bot) continue;
        bot->gameObject()->SetActive(true);
        if (PropToggle* toggle = bot->GetPropToggle(); toggle && !props.empty()) {
            const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(props.size())));
            toggle->SetProp(props[i], true);
            props.erase(props.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (bot->characterName) bot->characterName->SetActive(false);
        bot->GoHide(c->map->hideRegions, true);
        bot->Hide();
        if (PropToggle* toggle = bot->GetPropToggle()) {
            toggle->SetTrigger(false);
            // The same outline as the real props get below.
            if (OutlineHighlight* outline = toggle->propHighlightEffect.get(); outline && config) {
                outline->SetColor(config->gameCfg.propHighlightProfile.outlineColor);
                outline->SetWidth(config->gameCfg.propHighlightProfile.OutlineWidthMetres());
            }
        }
        Utils::SetLayerRecursively(bot->transform(), c->propLayerName);
    }
    for (Prop* prop : c->map->GetComponentsInChildren<Prop>()) {
        if (config) prop->SetHighlight(config->gameCfg.propHighlightProfile);
        Utils::SetLayerRecursively(prop->transform(), c->propLayerName);
    }

    if (c->playerHunterTemplate && c->map->playerHunterSpawn) {
        const Transform* at = c->map->playerHunterSpawn.get();
        c->playerHunter =
            Instantiate(*c->playerHunterTemplate, c->mapContainer.get(), at->position(), at->rotation());
    }
    // With no hunter there is nothing to control, so the routine ends before the camera change and
    // no countdown starts.
    if (!c->playerHunter) co_return;
    c->playerHunter->SetSkin(skin);
    c->ChangeActiveCam(c->playerHunter->FpvCam());
    co_await Wait(kFreezeSeconds);

    // Checked again because the hunter may have gone during the wait.
    if (!c->playerHunter) co_return;
    c->playerHunter->ResetPropCheck();
    const MatchScreens& screens = MatchScreens::Get();
    // An unset hook counts as the screen being there; only a hook that answers false stops the
    // countdown from starting.
    if (screens.hunterPlayScreenExists && !screens.hunterPlayScreenExists()) co_return;
    const int huntTime = c->mapConfig ? c->mapConfig->huntTime : 0;
    // The countdown may outlast the controller, so the callback holds a Ref and tests it instead
    // of keeping the raw pointer.
    Ref<GameController> controller(c);
    if (screens.startHunterTimer)
        screens.startHunterTimer(huntTime, [controller] {
            if (controller) TimeUp(controller.get());
        });
}

void GameControllerBeHunterState::TimeUp(GameController* c) {
    // A countdown that completes after the phase has ended must not turn a finished match into a
    // loss.
    if (!Current()) return;
    // Cleared before the change of state, because the lose state hands this field to the lose
    // screen.
    c->player.Reset();
    c->ChangeState(std::make_unique<GameControllerHunterLoseState>(c));
}

// Does nothing when the screen has set no hook; the same goes for ResumeTimer.
void GameControllerBeHunterState::PauseTimer() {
    if (const auto& pause = MatchScreens::Get().pauseHunterTimer) pause();
}

void GameControllerBeHunterState::ResumeTimer() {
    if (const auto& resume = MatchScreens::Get().resumeHunterTimer) resume();
}

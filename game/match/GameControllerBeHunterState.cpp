#include "game/match/GameControllerBeHunterState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/bots/BotHider.h"
#include "game/characters/CharacterEvents.h"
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
#include "game/match/GameControllerHunterWinState.h"
#include "game/match/Map.h"
#include "game/match/MatchScreens.h"

GameControllerBeHunterState* GameControllerBeHunterState::Current() {
    auto controller = GameController::Instance();
    return controller ? dynamic_cast<GameControllerBeHunterState*>(controller->CurrentState()) : nullptr;
}

void GameControllerBeHunterState::OnStart() {
    const MatchScreens& screens = MatchScreens::Get();
    if (screens.showHunterPlayScreen) screens.showHunterPlayScreen();
    if (!screens.startHunterTimer)
        if (auto* ev = CharacterEvents::Instance())
            ev->OnPlayerFoundHider.AddListener(this, &GameControllerBeHunterState::OnPlayerFoundHider);
    context->StartRoutine(HunterRoutine(context, _hunterSkin));
}

void GameControllerBeHunterState::OnEnd() {
    if (auto* ev = CharacterEvents::Existing())
        ev->OnPlayerFoundHider.RemoveListener(this, &GameControllerBeHunterState::OnPlayerFoundHider);
    context->StopAllRoutines();
}

Routine GameControllerBeHunterState::HunterRoutine(GameController* c, HunterSkin skin) {
    co_await Wait(kPlaceSeconds);
    if (!c->map) co_return;
    if (c->player) c->player->gameObject()->SetActive(false);
    if (c->cameraController) c->cameraController->SetFadeObstruction(nullptr);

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
        if (bot->GetPropToggle()) bot->GetPropToggle()->SetTrigger(false);
        Utils::SetLayerRecursively(bot->transform(), c->propLayerName);
    }
    auto config = LiveSingleton<ConfigManager>();
    for (Prop* prop : c->map->GetComponentsInChildren<Prop>()) {
        if (config) prop->SetHighlight(config->gameCfg.propHighlightProfile);
        Utils::SetLayerRecursively(prop->transform(), c->propLayerName);
    }

    if (c->playerHunterTemplate && c->map->playerHunterSpawn) {
        const Transform* at = c->map->playerHunterSpawn.get();
        c->playerHunter =
            Instantiate(*c->playerHunterTemplate, c->mapContainer.get(), at->position(), at->rotation());
    }
    if (!c->playerHunter) co_return;
    c->playerHunter->SetSkin(skin);
    c->ChangeActiveCam(c->playerHunter->FpvCam());
    co_await Wait(kFreezeSeconds);

    if (!c->playerHunter) co_return;
    c->playerHunter->ResetPropCheck();
    const MatchScreens& screens = MatchScreens::Get();
    if (screens.hunterPlayScreenExists && !screens.hunterPlayScreenExists()) co_return;
    const int huntTime = c->mapConfig ? c->mapConfig->huntTime : 0;
    Ref<GameController> controller(c);
    if (screens.startHunterTimer) {
        screens.startHunterTimer(huntTime, [controller] {
            if (controller) TimeUp(controller.get());
        });
    } else {
        c->StartRoutine(CountDownStandIn(c, static_cast<float>(huntTime)));
    }
}

void GameControllerBeHunterState::TimeUp(GameController* c) {
    if (!Current()) return;
    c->player.Reset();
    c->ChangeState(std::make_unique<GameControllerHunterLoseState>(c));
}

void GameControllerBeHunterState::PauseTimer() {
    const MatchScreens& screens = MatchScreens::Get();
    if (screens.pauseHunterTimer) screens.pauseHunterTimer();
    if (auto* state = Current()) state->_timerPaused = true;
}

void GameControllerBeHunterState::ResumeTimer() {
    const MatchScreens& screens = MatchScreens::Get();
    if (screens.resumeHunterTimer) screens.resumeHunterTimer();
    if (auto* state = Current()) state->_timerPaused = false;
}

Routine GameControllerBeHunterState::CountDownStandIn(GameController* c, float seconds) {
    if (auto* state = Current()) {
        state->_standInTimer = true;
        state->_timeLeft = seconds;
    }
    while (true) {
        co_await NextFrame();
        auto* state = Current();
        if (!state) co_return;
        const bool allFound = !c->botHiders.empty() && state->_found.size() >= c->botHiders.size();
        if (!state->_timerPaused && !allFound) state->_timeLeft -= Time::deltaTime();
        if (state->_timeLeft <= 0.f) break;
    }
    TimeUp(c);
}

void GameControllerBeHunterState::OnPlayerFoundHider(IProp* hider) {
    _found.push_back(hider);
    if (_found.size() == context->botHiders.size()) context->StartRoutine(WinStandIn(context));
}

Routine GameControllerBeHunterState::WinStandIn(GameController* c) {
    co_await Wait(kWinSeconds);
    auto* state = Current();
    if (!state) co_return;
    c->ChangeState(std::make_unique<GameControllerHunterWinState>(c, state->_found));
}

#include "game/match/GameControllerHidingState.h"

#include <algorithm>
#include <typeinfo>

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/bots/BotHider.h"
#include "game/bots/BotHunter.h"
#include "game/characters/CharacterName.h"
#include "game/characters/InGameCameraController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/PropToggle.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/MapConfig.h"
#include "game/core/PropConfig.h"
#include "game/core/RegionConfig.h"
#include "game/match/GameController.h"
#include "game/match/HideRegion.h"
#include "game/match/Map.h"
#include "game/match/MatchScreens.h"
#include "game/ui/AudioAssistant.h"

namespace {
// Returns null for an empty list. With `remove` the drawn entry leaves the list and cannot be
// drawn again; without it, repeats are possible.
const PropConfig* TakeRandom(std::vector<const PropConfig*>& from, bool remove) {
    if (from.empty()) return nullptr;
    const size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(from.size())));
    const PropConfig* prop = from[i];
    if (remove) from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
    return prop;
}
}  // namespace

GameControllerHidingState::Handout GameControllerHidingState::HandOut(
    std::vector<const PropConfig*> props, const std::vector<const PropConfig*>& bruh,
    const std::vector<const PropConfig*>& tutorialProps, const PropConfig* selected, int botCount,
    HandoutRules& rules) {
    Handout out;
    std::vector<const PropConfig*> bruhPool = bruh;
    std::vector<const PropConfig*> tutorialPool = tutorialProps;
    // The tutorial prop is not taken out of `props`, so a bot may wear the same one.
    if (rules.tutorialLevel1) {
        out.playerProp = TakeRandom(tutorialPool, false);
    } else if (selected) {
        out.playerProp = selected;
        // Taken out of the list so that no bot is handed the player's chosen prop.
        std::erase(props, selected);
    } else {
        const float r = Random::value();
        // An unsuitable prop is not given on two levels in a row. If the last one was on level 5,
        // level 6 gives 6 - 5 = 1 and is refused, while level 7 gives 2 and is allowed when the
        // draw is below the rate.
        if (r < rules.cantHidePropRate && rules.level - rules.lastLevelBeingCantHideProp != 1 &&
            !bruh.empty()) {
            rules.lastLevelBeingCantHideProp = rules.level;
            out.playerProp = TakeRandom(bruhPool, false);
            out.playerUnsuitable = true;
        } else {
            out.playerProp = TakeRandom(props, true);
        }
    }
    if (!rules.tutorialMap) {
        // At most one participant gets an unsuitable prop: a bot can only when the player did not.
        // With 5 bots the index is 0 to 4.
        const float r = Random::value();
        if (r < rules.cantHidePropRate && !out.playerUnsuitable && botCount > 0 && !bruh.empty())
            out.unsuitableBot = Random::Range(0, botCount);
    }
    // One entry is added per bot, null once the list has run out, so the result can be indexed by
    // bot. An index of -1 matches no bot.
    for (int i = 0; i < botCount; ++i)
        out.botProps.push_back(i == out.unsuitableBot ? TakeRandom(bruhPool, false)
                                                      : TakeRandom(props, true));
    return out;
}

void GameControllerHidingState::OnStart() {
    if (context->mapConfig) _hideTime = context->mapConfig->hideTime;
    context->StartRoutine(HidingRoutine(context, _selectedProp));
}

Routine GameControllerHidingState::HidingRoutine(GameController* c, const PropConfig* selectedProp) {
    auto gm = LiveSingleton<GameManager>();
    auto config = LiveSingleton<ConfigManager>();
    if (!gm || !config || !c->map || !c->player) co_return;
    // This reference is used only before the first wait; later steps go through c->map, which is
    // checked again.
    Map& map = *c->map;
    const int level = gm->data.user.level;
    const bool tutorialLevel1 = map.isTutorialMap && level == 1;

    std::vector<const PropConfig*> tutorialProps;
    if (map.tutorialHideRegion && map.tutorialHideRegion->GetRegionConfig())
        tutorialProps = map.tutorialHideRegion->GetRegionConfig()->fitProps;
    HandoutRules rules{tutorialLevel1, map.isTutorialMap, level, gm->data.user.lastLevelBeingCantHideProp,
                       config->gameCfg.cantHidePropRate};
    const Handout handout = HandOut(map.GetNormalPropConfigs(), map.GetBruhPropConfigs(), tutorialProps,
                                    selectedProp, static_cast<int>(c->botHiders.size()), rules);
    // HandOut updates only the copy in `rules`. Without this line the next level would not know
    // that the player has just had an unsuitable prop.
    gm->data.user.lastLevelBeingCantHideProp = rules.lastLevelBeingCantHideProp;

    c->player->GetPropToggle()->SetProp(handout.playerProp, false);
    for (size_t i = 0; i < c->botHiders.size(); ++i)
        if (c->botHiders[i] && c->botHiders[i]->GetPropToggle())
            c->botHiders[i]->GetPropToggle()->SetProp(handout.botProps[i], false);
    co_await Wait(kPropsSeconds);

    if (c->player) c->player->GetPropToggle()->ToggleProp(true, true);
    for (const Ref<BotHider>& bot : c->botHiders)
        if (bot && bot->GetPropToggle()) bot->GetPropToggle()->ToggleProp(true, true);
    co_await Wait(kPopInSeconds);

    if (!c->player) co_return;
    c->ChangeActiveCam(c->player->FollowVCam());
    co_await Wait(kFollowSeconds);

    const MatchScreens& screens = MatchScreens::Get();
    if (!c->player || !c->map) co_return;
    const PropConfig* worn = c->player->GetPropToggle()->GetPropConfig();
    if (screens.showPlayScreen) screens.showPlayScreen(worn ? worn->name : "");

    // A copy, so that the tutorial region can be kept from the bots without changing the map's own
    // list.
    std::vector<HideRegion*> hideRegions = c->map->hideRegions;
    if (tutorialLevel1 && c->map->tutorialHideRegion)
        std::erase(hideRegions, c->map->tutorialHideRegion.get());
    for (const Ref<BotHider>& bot : c->botHiders)
        if (bot) bot->GoHide(hideRegions, false);

    const int hideTime = c->mapConfig ? c->mapConfig->hideTime : 0;
    if (c->player->characterName) c->player->characterName->SetActive(false);
    const bool playScreen = !screens.playScreenExists || screens.playScreenExists();
    // Level 1 starts no countdown. Here each finished jump runs CheckPlayerInRegion, which may
    // reveal the hide button.
    if (level == 1) {
        c->map->ShowTutorialLine(c->player->Movement());
        // The routine is static, so the listener's state object is looked up; it is null if the
        // phase has already changed.
        auto* state = dynamic_cast<GameControllerHidingState*>(c->CurrentState());
        if (state && c->player->Movement())
            c->player->Movement()->OnFinishJump.AddListener(state,
                                                            &GameControllerHidingState::CheckPlayerInRegion);
    } else if (playScreen) {
        if (screens.startCountDown)
            screens.startCountDown(hideTime);
        else
            c->StartRoutine(CountDownStandIn(c, hideTime));
    }
    AudioAssistant::Shot(TypeSound::StartGame);
}

// Takes the place of the play screen's countdown when no hook is set. EndHiding checks the phase,
// so a late call after hiding has ended does nothing.
Routine GameControllerHidingState::CountDownStandIn(GameController* c, int seconds) {
    co_await Wait(static_cast<float>(seconds));
    c->EndHiding();
}

void GameControllerHidingState::CheckPlayerInRegion() {
    GameController* c = context;
    // While CheckSus holds, the guide line stays and the button is not shown; the player can try
    // again with the next jump.
    if (!c->player || c->player->GetPropToggle()->CheckSus()) return;
    if (c->map) c->map->HideTutorialLine();
    const MatchScreens& screens = MatchScreens::Get();
    if (screens.playScreenExists && !screens.playScreenExists()) return;
    c->hideButtonShown = true;
    if (screens.forceShowHideBtn) screens.forceShowHideBtn();
}

void GameControllerHidingState::OnEnd() {
    GameController* c = context;
    if (c->player) {
        // The listener holds a pointer to this state, so it must be removed before the state goes
        // away.
        if (c->player->Movement())
            c->player->Movement()->OnFinishJump.RemoveListener(
                this, &GameControllerHidingState::CheckPlayerInRegion);
        c->player->Hide();
        if (c->player->Movement()) c->player->Movement()->SetMovable(false);
    }
    for (const Ref<BotHider>& bot : c->botHiders) {
        if (!bot) continue;
        bot->Hide();
        if (bot->characterName) bot->characterName->SetActive(true);
    }
    if (c->player && c->botHunter) c->player->Observe(c->botHunter->Center());
    // The camera now watches the bot hunter, so the see-through follows that target too.
    if (c->cameraController && c->botHunter && c->botHunter->Center())
        c->cameraController->SetFadeObstruction(c->botHunter->Center()->gameObject());
    if (MatchScreens::Get().closePlayScreen) MatchScreens::Get().closePlayScreen();
}

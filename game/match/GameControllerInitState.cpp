/*
 * Builds the map, the player and the bot hiders, then shows them in two timed camera shots before
 * the main screen opens. OnStart stores the current map config on the controller and starts
 * InitRoutine, which calls BuildMatch first and ends at once if that returns false. What
 * BuildMatch makes is kept on the controller (map, player, botHiders), where the later states find
 * it. The characters are built inactive: the routine turns the player on for the second shot, and
 * the bots stay off until matchmaking.
 */
#include "game/match/GameControllerInitState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/bots/BotHider.h"
#include "game/characters/CharacterName.h"
#include "game/characters/InGameCameraController.h"
#include "game/characters/Player.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/MapConfig.h"
#include "game/core/Utils.h"
#include "game/match/GameController.h"
#include "game/match/Map.h"
#include "game/match/MapTemplate.h"
#include "game/match/MatchScreens.h"

namespace {
// The player's name tag falls back to this when the saved user name is empty.
constexpr const char* kNoName = "You";
}

void GameControllerInitState::OnStart() {
    auto gm = LiveSingleton<GameManager>();
    context->mapConfig = gm ? gm->currentMapConfig : nullptr;
    context->StartRoutine(InitRoutine(context));
}

bool GameControllerInitState::BuildMatch(GameController& c) {
    // Emptying the camera list and the container first keeps a second match from being stacked on
    // the objects of the one before.
    c.vCams.clear();
    Utils::DestroyChildren(c.mapContainer.get());
    auto gm = LiveSingleton<GameManager>();
    auto config = LiveSingleton<ConfigManager>();
    const MapTemplate* tmpl = c.mapConfig && c.mapConfig->IsLoaded() ? c.mapConfig->GetMap() : nullptr;
    if (!gm || !config || !tmpl) {
        Log::Error("GameController: the level's map is not loaded; nothing to play on");
        return false;
    }
    c.map = Map::Place(*tmpl, c.mapContainer.get());
    // Place has logged its errors by the time it returns null, so no message is added here.
    if (!c.map) return false;
    c.map->Init();
    if (c.map->isTutorialMap) c.map->HideTutorialLine();

    if (!c.playerTemplate || !c.botHiderTemplate) {
        Log::Error("GameController: the character templates are not registered (RegisterMatch)");
        return false;
    }
    const Transform* spawn = c.map->playerSpawn.get();
    c.player = Instantiate(*c.playerTemplate, c.mapContainer.get(), spawn->position(), spawn->rotation());
    c.player->Init();
    const std::string& name = gm->data.user.name;
    if (c.player->characterName) {
        c.player->characterName->SetName(name.empty() ? kNoName : name);
        c.player->characterName->SetActive(false);
    }
    if (c.cameraController) c.cameraController->SetFadeObstruction(c.player->gameObject());

    c.botHiders.clear();
    // The config's list is set only while the current one is empty, so a list already in use is
    // kept.
    if (Utils::CurrentNamesList().empty())
        Utils::SetNamesListJson(config->gameCfg.extraFeatureConfig.nameList);
    std::vector<std::string> names =
        Utils::GetRandomNames(static_cast<int>(c.map->botSpawns.size())).value_or(std::vector<std::string>{});
    for (const Ref<Transform>& at : c.map->botSpawns) {
        BotHider* bot =
            Instantiate(*c.botHiderTemplate, c.mapContainer.get(), at->position(), at->rotation());
        if (!names.empty() && bot->characterName) {
            // The upper bound is exclusive: with 4 names left, pick is 0 to 3. Erasing the picked
            // entry means it is handed out at most once; when the names run out, the remaining
            // bots keep the name they were created with.
            const size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())));
            bot->characterName->SetName(names[pick]);
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        c.botHiders.push_back(bot);
    }
    c.player->gameObject()->SetActive(false);
    for (const Ref<BotHider>& bot : c.botHiders) bot->gameObject()->SetActive(false);
    return true;
}

Routine GameControllerInitState::InitRoutine(GameController* controller) {
    if (!BuildMatch(*controller)) co_return;
    controller->ChangeActiveCam(controller->map->overviewVCam.get());
    co_await Wait(kOverviewSeconds);
    // The player may have been destroyed during the wait, so the reference is tested again before
    // use.
    if (!controller->player) co_return;
    controller->player->gameObject()->SetActive(true);
    controller->ChangeActiveCam(controller->player->PreviewVCam());
    co_await Wait(kPreviewSeconds);
    const MatchScreens& screens = MatchScreens::Get();
    if (screens.showMainScreen) screens.showMainScreen();
    auto gm = LiveSingleton<GameManager>();
    if (gm && gm->data.user.level == 3 && !gm->data.user.rated && screens.showRatePopup)
        screens.showRatePopup();
}

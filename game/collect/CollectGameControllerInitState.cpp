/*
 * Fills the controller with a new match and then plays two opening shots. OnStart takes the map
 * config from the game manager and starts InitRoutine on the controller; the routine calls
 * BuildMatch, and only a successful build leads on to the shots and the main screen. BuildMatch
 * empties the old lists and the map container first, then places the map, whose spawn points
 * position everything that follows. The player, hunter and bots end up inactive, and later steps
 * switch them on.
 */
#include "game/collect/CollectGameControllerInitState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/WaypointMarker.h"
#include "game/bots/BotHider.h"
#include "game/bots/BotHunter.h"
#include "game/characters/CharacterName.h"
#include "game/characters/InGameCameraController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerMovement.h"
#include "game/collect/CollectGameController.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/MapConfig.h"
#include "game/core/Utils.h"
#include "game/match/Map.h"
#include "game/match/MapTemplate.h"
#include "game/match/MatchScreens.h"
#include "game/match/Star.h"

void CollectGameControllerInitState::OnStart() {
    auto gm = LiveSingleton<GameManager>();
    // Without a game manager this is null, which BuildMatch reports as a map that is not loaded.
    context->mapConfig = gm ? gm->currentMapConfig : nullptr;
    context->StartRoutine(InitRoutine(context));
}

// The old match is cleared before the checks, so a false return leaves the container and the lists
// empty or partly filled rather than holding the previous match.
bool CollectGameControllerInitState::BuildMatch(CollectGameController& c) {
    c.vCams.clear();
    Utils::DestroyChildren(c.mapContainer.get());
    c.botHiders.clear();
    c.stars.clear();
    auto gm = LiveSingleton<GameManager>();
    auto config = LiveSingleton<ConfigManager>();
    // Null when there is no config, when it is not loaded yet, or when it has no map; the three
    // cases share one error below.
    const MapTemplate* tmpl = c.mapConfig && c.mapConfig->IsLoaded() ? c.mapConfig->GetMap() : nullptr;
    if (!gm || !config || !tmpl) {
        Log::Error("CollectGameController: the level's map is not loaded; nothing to play on");
        return false;
    }
    if (!c.playerTemplate || !c.botHiderTemplate || !c.botHunterTemplate || !c.starTemplate) {
        Log::Error("CollectGameController: the collect templates are not registered (RegisterCollect)");
        return false;
    }
    c.map = Map::Place(*tmpl, c.mapContainer.get());
    if (!c.map) return false;
    c.map->Init();
    Transform* container = c.mapContainer.get();

    // A map without a hunter spawn gets no new hunter, which is why the other states test
    // botHunter before using it.
    if (const Transform* at = c.map->botHunterSpawn.get()) {
        c.botHunter = Instantiate(*c.botHunterTemplate, container, at->position(), at->rotation());
        // Inactive until the play state opens the door.
        c.botHunter->gameObject()->SetActive(false);
    }

    const Transform* spawn = c.map->playerSpawn.get();
    c.player = Instantiate(*c.playerTemplate, container, spawn->position(), spawn->rotation());
    c.player->Init();
    // Held until the play screen counts the stars: a star touched before that (one beside the
    // spawn, say) would leave the match without a last star to win on.
    if (c.player->Movement()) c.player->Movement()->SetMovable(false);
    const std::string& name = gm->data.user.name;
    if (c.player->characterName) {
        c.player->characterName->SetName(name.empty() ? kNoName : name);
        c.player->characterName->SetActive(false);
    }
    if (c.cameraController) c.cameraController->SetFadeObstruction(c.player->gameObject());

    // The name list is parsed from the config only while it is empty; later matches reuse it.
    if (Utils::CurrentNamesList().empty())
        Utils::SetNamesListJson(config->gameCfg.extraFeatureConfig.nameList);
    // Asks for one name per bot spawn. If none can be drawn the list is empty, and the bots keep
    // the tags their template gave them.
    std::vector<std::string> names =
        Utils::GetRandomNames(static_cast<int>(c.map->botSpawns.size())).value_or(std::vector<std::string>{});
    for (const Ref<Transform>& at : c.map->botSpawns) {
        BotHider* bot = Instantiate(*c.botHiderTemplate, container, at->position(), at->rotation());
        if (!names.empty() && bot->characterName) {
            const size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())));
            bot->characterName->SetName(names[pick]);
            // A drawn name leaves the list, so no entry goes to two bots. With 3 names for 3 bots,
            // the picks are made from 3, then 2, then 1.
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        c.botHiders.push_back(bot);
    }

    // Switched off only now, after Init and the name tags have been handled. InitRoutine brings
    // the player back for its preview shot, and matchmaking brings back the bots.
    c.player->gameObject()->SetActive(false);
    for (const Ref<BotHider>& bot : c.botHiders) bot->gameObject()->SetActive(false);
    c.ChangeActiveCam(c.map->overviewVCam.get());

    for (const Ref<Transform>& at : c.map->starSpawns) {
        Star* star = Instantiate(*c.starTemplate, container, at->position(), at->rotation());
        star->Init();
        c.stars.push_back(star);
    }
    // The markers stay hidden through the opening and matchmaking until the play state shows them.
    WaypointMarker::SetAllShown(false);
    return true;
}

Routine CollectGameControllerInitState::InitRoutine(CollectGameController* controller) {
    // A failed build ends the routine here, so the main screen does not open on an empty scene.
    if (!BuildMatch(*controller)) co_return;
    co_await Wait(kOverviewSeconds);
    // Tested again because the player may have been destroyed during the wait.
    if (!controller->player) co_return;
    controller->player->gameObject()->SetActive(true);
    controller->ChangeActiveCam(controller->player->PreviewVCam());
    co_await Wait(kPreviewSeconds);
    if (const auto& show = MatchScreens::Get().showMainScreen) show();
}

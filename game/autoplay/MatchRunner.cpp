/*
 * Runs one match unattended as a state machine stepped once per frame: wait for the start-up
 * level, switch to the asked map, start its controller, watch it until an outcome. Switch fills in
 * the missing options, hands them to the GameManager and creates the autopilot that does the
 * playing; from then on this class watches and prints. The watching works by polling: state names,
 * stars and the player hunter are compared with what was seen last, and only the bot hunter
 * reports its grabs through an event. Both a finished run and a refused one end by setting the
 * exit code and asking the application to quit.
 */
#include "game/autoplay/MatchRunner.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/autoplay/CollectAutopilot.h"
#include "game/autoplay/HiderAutopilot.h"
#include "game/autoplay/HunterAutopilot.h"
#include "game/autoplay/OffDays.h"
#include "game/bots/BotHider.h"
#include "game/bots/BotHunter.h"
#include "game/characters/CharacterName.h"
#include "game/characters/IProp.h"
#include "game/characters/PlayerHunter.h"
#include "game/collect/CollectGameController.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/MapConfig.h"
#include "game/match/GameController.h"
#include "game/match/Star.h"

namespace {

// Keeps the hunter's off days apart from the seed's other uses.
constexpr uint32_t kOffDaySalt = 0x0ffd4a75u;

// Bytes go through unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold outside ASCII.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

// Two decimals, so 12.4 becomes "12.40". snprintf cuts a longer number at the buffer's end instead
// of overrunning it.
std::string Seconds(float t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(t));
    return buffer;
}
}  // namespace

// Case is ignored on both sides, and an address also matches without its "maps/" prefix: "House",
// "house" and "maps/house" can name the same entry. The first match in catalogue order wins. The
// pointer belongs to the catalogue, so callers must not delete it.
MapConfig* MatchRunner::FindMap(const std::string& name) {
    auto config = LiveSingleton<ConfigManager>();
    if (!config) return nullptr;
    const std::string wanted = Lower(name);
    for (auto& map : config->gameCfg.mapCfgGroup.mapConfigs)
        if (Lower(map->mapName) == wanted || Lower(map->mapRef) == wanted ||
            Lower(map->mapRef) == "maps/" + wanted)
            return map.get();
    return nullptr;
}

// Adds up the lengths of the runs before `map`, counting an interval below 1 as 1: with intervals
// 3, 2 and 4 the maps start at levels 1, 4 and 6. Entries are compared by address, so pass the
// catalogue's own entry; a copy is not found and gives 1.
int MatchRunner::FirstLevelOf(const MapConfig& map) {
    auto config = LiveSingleton<ConfigManager>();
    if (!config) return 1;
    int level = 1;
    for (const auto& entry : config->gameCfg.mapCfgGroup.mapConfigs) {
        if (entry.get() == &map) return level;
        level += std::max(entry->nextMapInterval, 1);
    }
    return 1;
}

// A map starting at level 4 with interval 2 gives 4 + 2 - 1 = 5. A first map with interval 1 would
// give 1 and is raised to 2.
int MatchRunner::CollectLevelOf(const MapConfig& map) {
    return std::max(FirstLevelOf(map) + std::max(map.nextMapInterval, 1) - 1, 2);
}

// Without a `print` the text is dropped; calling an empty std::function would throw.
void MatchRunner::Line(const std::string& text) {
    if (print) print(text);
}

// The listener holds this runner's address, so it is taken off before a later grab could call into
// a destroyed object.
void MatchRunner::OnDestroy() {
    if (_hunter) _hunter->OnGrab.RemoveListener(this, &MatchRunner::OnGrab);
}

void MatchRunner::Update() {
    // Game time stands still while a screen holds the match (time scale 0): a run that never
    // gets going still ends, on real time.
    if (_phase != Phase::Done && Time::realtimeAsDouble() > kStallRealFactor * options.maxSeconds) {
        // With maxSeconds at 600 this comes after 1200 real seconds. No start time is subtracted,
        // so booting and loading count too.
        Finish("Stalled");
        return;
    }
    switch (_phase) {
        case Phase::WaitBoot: {
            // The start-up level has loaded and its match is set up: take over from there.
            auto gm = LiveSingleton<GameManager>();
            // (a returning player's saved level may be a collect one)
            if (gm && gm->IsMapLoaded() && (GameController::Instance() || CollectGameController::Instance()))
                Switch();
            break;
        }
        case Phase::Loading:
            if (options.collectMode) {
                auto collect = CollectGameController::Instance();
                // A controller that already has a state is not initialised again; the phase waits
                // for one without, on a loaded map. Moving to Playing in the same step keeps Init
                // to a single call.
                if (_map && _map->IsLoaded() && collect && collect->CurrentState() == nullptr) {
                    collect->Init();
                    _phase = Phase::Playing;
                }
                break;
            }
            if (_map && _map->IsLoaded() && GameController::Instance() &&
                GameController::Instance()->CurrentState() == nullptr) {
                GameController::Instance()->Init();
                _phase = Phase::Playing;
            }
            break;
        case Phase::Playing:
            if (options.collectMode)
                WatchCollect();
            else
                Watch();
            break;
        case Phase::Done:
            break;
    }
}

// Settles the map and level first, and touches the GameManager and the scene only once the request
// is known to be playable.
void MatchRunner::Switch() {
    auto gm = LiveSingleton<GameManager>();
    _map = FindMap(options.map);
    if (!gm || !_map) {
        Line("hideseek match: no map named \"" + options.map + "\" in the catalogue");
        // Exit code 2 means the request could not be played, against 1 for a stall and 0 for an
        // outcome. No result line is written here.
        exitCode = 2;
        _finished = true;
        _phase = Phase::Done;
        Application::Quit();
        return;
    }
    // A missing level is resolved first, so a hunter's 1 has become 2 before the tutorial check
    // below. The value is written back because Finish prints it: the result shows the level
    // played, not 0.
    if (options.level <= 0) options.level = options.collectMode ? CollectLevelOf(*_map) : FirstLevelOf(*_map);
    // The first level has no role choice: a hunter plays the next one.
    if (options.role == MatchRole::Hunter && options.level == 1) options.level = 2;
    // Level 1 is the tutorial: its hiding phase has no countdown and ends only when the player
    // lands where the first map leads it, so on any other map it would never end.
    if (!options.collectMode && options.level == 1 && FirstLevelOf(*_map) != 1) {
        Line(
            "hideseek match: level 1 is the tutorial, played on the first map of the catalogue; pick "
            "another --level for " +
            _map->mapName);
        exitCode = 2;
        _finished = true;
        _phase = Phase::Done;
        Application::Quit();
        return;
    }
    gm->data.user.level = options.level;
    // The old map is released only when it is a different one; otherwise the map about to be
    // loaded would be let go first.
    if (gm->currentMapConfig && gm->currentMapConfig != _map) gm->currentMapConfig->ReleaseMap();
    gm->currentMapConfig = _map;
    gm->currentGameMode = options.collectMode ? GameMode::Collect : GameMode::Normal;
    // The callback is empty because the Loading phase polls IsLoaded instead.
    _map->LoadMap([] {});
    if (options.collectMode) {
        auto* pilot = GameObject::Create("CollectAutopilot")->AddComponent<CollectAutopilot>();
        pilot->skill = options.skill;
        // Must come before LoadScene, or the autopilot would go away with the scene being left.
        SceneManager::DontDestroyOnLoad(pilot->gameObject());
        _collectPilot = pilot;
        SceneManager::LoadScene(static_cast<int>(SceneIndex::GameplayCollect));
        _phase = Phase::Loading;
        return;
    }
    if (options.role == MatchRole::Hunter) {
        auto* pilot = GameObject::Create("HunterAutopilot")->AddComponent<HunterAutopilot>();
        // Its own draw, from the seed: the match's own randomness stays as it was.
        uint32_t mapHash = 2166136261u;  // FNV-1a: each map has its own off days for a seed
        // Hashing the lower-cased name makes "House" and "house" draw the same day. The 32-bit
        // product is meant to wrap.
        for (const unsigned char ch : Lower(options.map)) mapHash = (mapHash ^ ch) * 16777619u;
        std::mt19937 draw(options.seed ^ kOffDaySalt ^ mapHash);
        // Keeping the top 24 bits and dividing by 2^24 fits a float exactly, so the draw stays
        // below 1. At skill 0.8 an off day comes when the first draw is under 1.5 * 0.2 = 0.3; a
        // second draw of 0.5 then gives 0.8 * 0.25 * 0.5 = 0.1.
        pilot->skill = OffDays::SkillFor(
            options.skill, [&] { return static_cast<float>(draw() >> 8) / static_cast<float>(1u << 24); });
        SceneManager::DontDestroyOnLoad(pilot->gameObject());
        _hunterPilot = pilot;
    } else {
        auto* pilot = GameObject::Create("HiderAutopilot")->AddComponent<HiderAutopilot>();
        pilot->skill = options.skill;
        pilot->pressHideEarly = options.pressHideEarly;
        pilot->pressHideButton = options.pressHideButton;
        SceneManager::DontDestroyOnLoad(pilot->gameObject());
        _pilot = pilot;
    }
    SceneManager::LoadScene(static_cast<int>(SceneIndex::Gameplay));
    _phase = Phase::Loading;
}

// The order here is the order of the log: state change, grab, result. The time limit is tested
// last, so a match decided in the frame that passes the limit still counts as decided.
void MatchRunner::Watch() {
    auto controller = GameController::Instance();
    if (!controller) return;
    const std::string state = controller->CurrentStateName();
    if (state != _lastState) {
        _lastState = state;
        Line("t=" + Seconds(Time::time()) + " state=" + state);
    }
    // Tried again each frame until the bot hunter exists. Once `_hunter` is set the listener is
    // not added twice, which would print its grabs double.
    if (!_hunter && controller->botHunter) {
        _hunter = controller->botHunter;
        _hunter->OnGrab.AddListener(this, &MatchRunner::OnGrab);
    }
    WatchPlayerHunter(*controller);
    if (state == "GameControllerHiderWinState")
        Finish("HiderWin");
    else if (state == "GameControllerHiderLoseState")
        Finish("HiderLose");
    else if (state == "GameControllerHunterWinState")
        Finish("HunterWin");
    else if (state == "GameControllerHunterLoseState")
        Finish("HunterLose");
    else if (Time::time() > options.maxSeconds)
        Finish("Stalled");
}

void MatchRunner::WatchCollect() {
    auto controller = CollectGameController::Instance();
    if (!controller) return;
    // The last star is written before the win it brings.
    WatchStars(*controller);
    const std::string state = controller->CurrentStateName();
    if (state != _lastState) {
        _lastState = state;
        Line("t=" + Seconds(Time::time()) + " state=" + state);
    }
    if (!_hunter && controller->botHunter) {
        _hunter = controller->botHunter;
        _hunter->OnGrab.AddListener(this, &MatchRunner::OnGrab);
    }
    if (state == "CollectGameControllerWinState")
        Finish("CollectWin");
    else if (state == "CollectGameControllerLoseState")
        Finish("CollectLose");
    else if (Time::time() > options.maxSeconds)
        Finish("Stalled");
}

// A star counts as claimed once its object is inactive. Two claimed between two frames give one
// line with the new count, and an empty reference still counts in the total.
void MatchRunner::WatchStars(const CollectGameController& controller) {
    int claimed = 0;
    for (const Ref<Star>& star : controller.stars)
        if (star && !star->gameObject()->activeSelf()) ++claimed;
    if (claimed == _starsClaimed) return;
    _starsClaimed = claimed;
    Line("t=" + Seconds(Time::time()) + " star=" + std::to_string(claimed) + "/" +
         std::to_string(controller.stars.size()));
}

void MatchRunner::WatchPlayerHunter(const GameController& controller) {
    // A grab of the player hunter begins when it stops taking input with a thing in its volume.
    const PlayerHunter* hunter = controller.playerHunter.get();
    const bool grabbing = hunter && hunter->IsGettingProp() && hunter->CurrentProp();
    // Last frame's flag turns a grab that lasts over frames into one line, at its start.
    if (grabbing && !_playerHunterGrabbing) OnGrab(hunter->CurrentProp());
    _playerHunterGrabbing = grabbing;
}

// Reached from the bot hunter's event and from WatchPlayerHunter, so both roles log alike. A hider
// goes by its character name if it has one, a real prop by its object's name.
void MatchRunner::OnGrab(IProp* prop) {
    if (!prop) return;
    std::string name;
    if (prop->IsFakeProp() && prop->GetCharacterName())
        name = prop->GetCharacterName()->Name();
    else if (prop->Trans())
        name = prop->Trans()->gameObject()->name();
    Line("t=" + Seconds(Time::time()) + " grab=" + name + " kind=" + (prop->IsFakeProp() ? "Hider" : "Prop"));
}

// Without a controller, as in a stall while booting, the count reads caught=0/0, and without a map
// the asked name is printed.
void MatchRunner::Finish(const std::string& outcome) {
    const std::vector<Ref<BotHider>>* hiders = nullptr;
    if (options.collectMode) {
        if (auto collect = CollectGameController::Instance()) hiders = &collect->botHiders;
    } else if (auto controller = GameController::Instance()) {
        hiders = &controller->botHiders;
    }
    int caught = 0;
    const int bots = hiders ? static_cast<int>(hiders->size()) : 0;
    if (hiders)
        for (const Ref<BotHider>& bot : *hiders)
            if (bot && !bot->IsAlive()) ++caught;
    _result = "result=" + outcome + " map=" + (_map ? _map->mapName : options.map) +
              " level=" + std::to_string(options.level) + " seed=" + std::to_string(options.seed) +
              " caught=" + std::to_string(caught) + "/" + std::to_string(bots) +
              " time=" + Seconds(Time::time());
    Line(_result);
    // A lost match also exits with 0; the code tells whether the match was played out, not who
    // won.
    exitCode = outcome == "Stalled" ? 1 : 0;
    _finished = true;
    _phase = Phase::Done;
    Application::Quit();
}

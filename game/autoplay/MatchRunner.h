#pragma once
// Drives one classic match from the command line (hideseek match): once the game has started,
// switches to the asked map and level, plays it as hider with the HiderAutopilot (or as hunter
// with the HunterAutopilot) and writes a line per state change and per grab, then the result,
// and asks the main loop to stop. With --mode collect it plays a collect match with the
// CollectAutopilot instead (results CollectWin / CollectLose, on the map's collect level unless
// a level is given).
//
//   t=12.40 state=GameControllerSearchingState
//   t=31.02 grab=Mia kind=Hider
//   t=33.50 star=2/5                 (collect: the stars claimed so far)
//   result=HiderWin map=House level=4 seed=7 caught=2/5 time=58.10
//
// As hunter the grabs are the player's and the result is HunterWin or HunterLose.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BotHunter;
class CollectAutopilot;
class CollectGameController;
class GameController;
class HiderAutopilot;
class HunterAutopilot;
class IProp;
class MapConfig;

enum class MatchRole : int32_t { Hider, Hunter };

struct MatchRunOptions {
    std::string map;     // a map's name (mapName, any case) or address ("maps/house")
    int level = 0;       // 0: the first level played on that map
    uint32_t seed = 0;   // printed on the result line
    float skill = 0.8f;  // the autopilot's chance of a fitting place (hunter: of a hider next)
    MatchRole role = MatchRole::Hider;
    float maxSeconds = 600.f;     // game seconds before a match counts as stalled
    bool pressHideEarly = false;  // press the hide button once standing, before the countdown ends
    bool pressHideButton = true;  // on the first level, press it once it shows
    bool collectMode = false;     // a collect match (skill: the chance of standing when the hunter nears)
};

class MatchRunner : public Component {
public:
    static constexpr double kStallRealFactor = 2.0;  // real seconds, per game second of maxSeconds

    MatchRunOptions options;
    std::function<void(const std::string& line)> print;  // one line, without the newline
    int exitCode = 0;                                    // 0 once a result was written

    bool Finished() const { return _finished; }
    const std::string& Result() const { return _result; }
    HiderAutopilot* Pilot() const { return _pilot.get(); }
    CollectAutopilot* CollectPilot() const { return _collectPilot.get(); }
    HunterAutopilot* HunterPilot() const { return _hunterPilot.get(); }

    // The map of the catalogue the options name; null when none does.
    static MapConfig* FindMap(const std::string& name);
    // The first level of the catalogue played on `map`.
    static int FirstLevelOf(const MapConfig& map);
    // The level of `map`'s run played in the collect mode: the last one (never level 1).
    static int CollectLevelOf(const MapConfig& map);

    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase { WaitBoot, Loading, Playing, Done };
    void Switch();
    void Watch();
    void WatchCollect();
    void Finish(const std::string& outcome);
    void OnGrab(IProp* prop);
    void Line(const std::string& text);
    void WatchPlayerHunter(const GameController& controller);
    void WatchStars(const CollectGameController& controller);  // a line per star claimed

    Phase _phase = Phase::WaitBoot;
    MapConfig* _map = nullptr;
    std::string _lastState;
    Ref<BotHunter> _hunter;
    Ref<HiderAutopilot> _pilot;
    Ref<CollectAutopilot> _collectPilot;
    Ref<HunterAutopilot> _hunterPilot;
    bool _playerHunterGrabbing = false;
    int _starsClaimed = 0;
    bool _finished = false;
    std::string _result;
};

#pragma once
// The game playing itself, level after level, as a player would: it looks at which screen or
// popup is up and works it through the same hit test a finger goes through (UiQuery presses on
// the controls' names) and, in a match, through the joystick axes (the hider, hunter and
// collect autopilots). From the main screen it plays, picks a role (sometimes a prop, sometimes
// a hunter, sometimes refuses), plays the phase, claims the reward (sometimes multiplied) or
// retries or skips a loss; between levels it visits the shop when an outfit is affordable and
// buys it, and claims the daily reward, the wheel's free spin, the online gift, the chest room
// and the leaderboard when they come up. It prints a line per level and a summary at the end
// (AutoplayReport), and stops with a failure naming the screen where it stalled.
//
// With a shots folder it asks for a picture (ScreenCapture) a moment after each screen, popup
// and phase appears: <level>-<phase>.png.
//
// Sections: options and results · watching · acting per screen · the level's line · shots
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/autoplay/AutoplayReport.h"

class GameObject;
class HiderAutopilot;

struct AutoplayOptions {
    int levels = 10;
    float skill = 0.8f;              // [0, 1] how well the autopilots play in a match
    uint32_t seed = 0;               // the driver's own choices (roles, claims) follow it
    std::filesystem::path shotsDir;  // empty: no pictures
    // Seconds of real time (virtual when headless) one screen may stay up without the driver
    // getting anywhere, and one level may take, before the run counts as stalled.
    float screenStallSeconds = 200.f;
    float levelStallSeconds = 900.f;
};

class AutoplayDriver : public Component {
public:
    // Seconds after a screen appears before its picture is taken: its entry animation is over.
    static constexpr float kShotDelay = 0.8f;
    // Seconds between two presses of the driver: a player's thumb is not faster.
    static constexpr float kPressGap = 0.45f;
    // Seconds after a claim before the picture of its coins: most are in the air.
    static constexpr float kCoinsShotDelay = 0.5f;
    // Seconds into a grab before its picture: the kill camera has blended in and the hunter
    // holds the hider up (it stays on for about 2.5 s).
    static constexpr float kCatchShotDelay = 1.3f;
    // Seconds into matchmaking before its picture: the bots are popping in around the player.
    static constexpr float kMatchmakingShotDelay = 2.f;
    // Seconds into a scene load before its picture: the overlay is up, the load under way.
    static constexpr float kLoadingShotDelay = 0.4f;
    // Seconds into the collect level's star tour: the camera has settled on the first star.
    static constexpr float kStarTourShotDelay = 0.9f;
    // Seconds after the patrolling collect hunter comes into view: its vision fan is in front.
    static constexpr float kPatrolShotDelay = 0.3f;

    AutoplayOptions options;
    std::function<void(const std::string& line)> print;  // one line, without the newline
    // Each change of screen with its time, for whoever follows a run closely; may be empty.
    std::function<void(const std::string& line)> trace;
    int exitCode = 0;  // 0 once every level was played

    bool Finished() const { return _finished; }
    const std::vector<LevelRecord>& Records() const { return _records; }
    // What is up now: "AdCard", "Loading", the top popup's or the current screen's panel type
    // name, or "None".
    static std::string Where();
    // The short name a picture of `where` gets ("main", "shop", ...).
    static std::string PhaseName(const std::string& where);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // --- watching
    void Watch(const std::string& where);
    void CountMoney(const std::string& where);
    // A moment inside a screen worth its own picture: "catch" (the kill camera), "hunting" (the
    // hunter may move), "collecting" (the intro card has gone); empty otherwise.
    std::string MatchMoment(const std::string& where);
    void WatchMatch(const std::string& where);
    void CheckStall(const std::string& where);
    // --- acting per screen
    void Act(const std::string& where);
    void OnMainScreen();
    void PlanErrands();
    void OnSelectRole();
    void OnPlayScreen();
    void OnHunterPlay();
    void OnCollectPlay();
    void OnVictory();
    void OnLose();
    void CheckSkipped();
    void OnShop();
    void OnDailyReward();
    void OnLuckyWheel();
    void OnChestRoom();
    void OnLeaderboard();
    void OnHunterUnlock();
    void OnSimplePopup(const std::vector<std::string>& buttons);
    bool Press(const std::string& path);
    bool Press(GameObject* control);
    bool Shows(const std::string& path) const;
    float Chance();      // [0, 1) from the driver's own sequence
    float LevelSkill();  // the skill of one match's autopilot: the run's, but for off days
    float Since() const;
    // --- the level's line
    void BeginLevel(const std::string& role);
    void EndLevel(const std::string& result);
    void Finish(int code, const std::string& why);
    // --- shots
    // `once`: no second picture of the phase in the same level.
    void Shot(const std::string& phase, float delay = kShotDelay, bool once = false);
    void TakeDueShots();

    std::mt19937 _rng;
    std::string _where;         // as of the last frame
    std::string _beforeAd;      // the screen an ad card came over
    std::string _lastFeature;   // the last feature seen that pays or costs coins ("daily", ...)
    std::string _moment;        // MatchMoment as of the last frame
    float _whereSince = 0.f;    // real seconds when it came up
    float _lastProgress = 0.f;  // real seconds of the last change of screen
    float _levelSince = 0.f;
    float _nextPress = 0.f;  // no press before this
    int _step = 0;           // how far the current screen's work has got
    float _stepSince = 0.f;
    bool _finished = false;

    // The level under way.
    bool _inLevel = false;
    LevelRecord _record;
    LevelRecord _pendingExtras;  // coins paid between lines, kept for the next one
    std::vector<LevelRecord> _records;
    int _lastMoney = 0;
    bool _moneyKnown = false;
    int _moneyAtClaim = 0;
    float _moneyChangedAt = 0.f;
    bool _claimed = false;
    bool _lineWritten = false;
    bool _skipPressed = false;
    bool _coinsShotDue = false;  // a multiplied claim was pressed: picture its coins

    // The main screen's errands for this level, in order ("settings", "shop", "daily", ...).
    std::vector<std::string> _errands;
    bool _errandsPlanned = false;
    std::string _errand;  // the one whose popup is up
    bool _shopLooked = false, _settingsSeen = false, _hunterListSeen = false;

    Ref<HiderAutopilot> _hider;
    Ref<Component> _hunter, _collector;

    struct PendingShot {
        float at = 0.f;
        std::string file;
    };
    std::vector<PendingShot> _shots;
    std::map<std::string, int> _shotNames;  // how often a name was used
};

#pragma once
// What the classic match asks of the screens and services built on top of it: the main screen,
// matchmaking and role choice, the hider play screen with its countdown, the hunter searching
// screen and the result screens. The match-screens work connects these;
// a hook nobody connected does nothing, except the hider play screen's countdown, whose stand-in
// (the hiding phase) ends the phase when the time is up, so a match can be played to its end.
// The hooks belong to one engine: they are cleared when it ends.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class IProp;
class Transform;

struct MatchScreens {
    std::function<void()> showMainScreen;
    std::function<void()> showRatePopup;
    std::function<void()> showMatchmaking;
    std::function<void()> closeMatchmaking;
    std::function<void()> showRoleSelection;
    std::function<void(const std::string& propName)> showPlayScreen;
    std::function<bool()> playScreenExists;  // absent: the stand-in play screen is up while hiding
    std::function<void(int seconds)> startCountDown;
    std::function<void()> forceShowHideBtn;
    std::function<void()> closePlayScreen;
    std::function<void(Transform* follow)> showHunterSearchingScreen;
    // The hunter play screen: its countdown (completion: time is up), held during each grab. It
    // counts the hiders found and ends the hunt with the win.
    std::function<void()> showHunterPlayScreen;
    std::function<bool()> hunterPlayScreenExists;
    std::function<void(int seconds, std::function<void()> onComplete)> startHunterTimer;
    std::function<void()> pauseHunterTimer;
    std::function<void()> resumeHunterTimer;
    std::function<void()> hidePlayerInfo;  // the hunter searching screen's player row, once caught
    // The collect-mode play screen: shown by the play state with its intro card (the game
    // frozen until it is closed), then its countdown (completion: the match is lost).
    std::function<void()> showCollectModePlayScreen;
    std::function<void(int seconds)> startCollectCountDown;
    std::function<void(IProp* player, const std::vector<IProp*>& bots, int coins)> showVictoryScreen;
    std::function<void(IProp* player, const std::vector<IProp*>& bots)> showLoseScreen;

    static MatchScreens& Get();
    static void Reset() { Get() = MatchScreens{}; }
};

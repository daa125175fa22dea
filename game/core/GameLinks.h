#pragma once
// The calls the game core makes outward, to subsystems written on top of it: the UI (panel
// manager, loading manager, audio), the match controllers and the outside services
// (notifications, ads, remote configuration). This is the one list of them.
//
// Who connects a link: the game folder that answers it, in its Register function
// (game/ui/RegisterUi.cpp, game/match/RegisterMatch.cpp, ...), which RegisterAll calls for the
// app and the tests alike. A link nobody connected does nothing (or answers its type's default),
// so the core runs on its own. The links belong to the engine they were registered on
// (GameRegistry), so none outlives it.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/core/Enums.h"

// Reports every call of the links it is shared by, connected or not, by the link's name.
// Tests read the order of the game manager's call-outs through it; it never changes a result.
struct LinkTrace {
    std::function<void(std::string_view link)> onCall;
};

template <class Signature>
class Link;

// One call-out: a name, the function connected to it (absent until someone connects one).
template <class R, class... Args>
class Link<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    Link(std::string_view name, const LinkTrace& trace) : _name(name), _trace(&trace) {}
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Replaces what was connected (an empty function disconnects).
    void Connect(Function function) { _function = std::move(function); }
    bool connected() const { return static_cast<bool>(_function); }
    std::string_view name() const { return _name; }

    // Calls the connected function; without one does nothing and answers R{}.
    R operator()(Args... args) const {
        if (_trace->onCall) _trace->onCall(_name);
        if (!_function) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return _function(std::forward<Args>(args)...);
    }

private:
    std::string_view _name;
    const LinkTrace* _trace;
    Function _function;
};

class GameLinks {
public:
    GameLinks() = default;
    GameLinks(const GameLinks&) = delete;
    GameLinks& operator=(const GameLinks&) = delete;

    // The links of the running engine's game; empty links when the game was not registered
    // (RegisterAll) on it.
    static const GameLinks& Get();

    LinkTrace trace;  // first: every link below reports to it

    // --- start-up (GameManager's creation and first frame); answered by ui/ and services/
    Link<void()> initGui{"initGui", trace};                                              // GUIManager.Init
    Link<void()> requestNotificationPermission{"requestNotificationPermission", trace};  // push notifications
    Link<void(PushNotificationType)> cancelNotification{"cancelNotification", trace};
    Link<void(PushNotificationType, const std::string& text, int secondsFromNow)> scheduleNotification{
        "scheduleNotification", trace};
    // The mediation SDK's ad-quality module, started with the build's app key.
    Link<void(const std::string& appKey)> startAdQuality{"startAdQuality", trace};
    Link<void()> initServices{"initServices", trace};      // GameServices.Init
    Link<void()> initAppOpenAds{"initAppOpenAds", trace};  // the ad manager's app-open part
    Link<void()> initAdManager{"initAdManager", trace};    // AdManager.Init
    Link<void(const std::string& track, float delay, float delayStartFadeOut)> playMusic{"playMusic", trace};

    // --- level loading; answered by ui/ and match/ (collect/)
    // LoadingManager.LoadScene(scene, action, overrideNullAction). When absent, the game manager
    // loads the scene itself, waits for the map, and runs the action.
    Link<void(SceneIndex, std::function<void()>, bool)> loadScene{"loadScene", trace};
    Link<void()> initGameController{"initGameController", trace};  // GameController.Instance.Init
    Link<void()> initCollectGameController{"initCollectGameController", trace};  // CollectGameController's
    // A map template that failed to load: the UI tells the player and offers `retry`.
    Link<void(const std::string& message, std::function<void()> retry)> showMapLoadFailed{"showMapLoadFailed",
                                                                                          trace};

    // --- the panel manager's; answered by the main screen
    // How the main screen opens (MainScreen.Show); until connected the panel manager opens the
    // main screen's panel itself.
    Link<void()> showMainScreen{"showMainScreen", trace};

    // --- questions; answered by services/
    Link<bool()> remoteAdsSwitch{"remoteAdsSwitch", trace};  // RemoteConfigManager's shouldShowAds
};

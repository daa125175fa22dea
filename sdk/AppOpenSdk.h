#pragma once
// Stand-in of the app-open ad service: initialised once, it loads an app-open ad for an ad unit
// (answering after the latency, filled with the fill rate, failed without network) and the ad
// reports presented / dismissed / failed to present / impression / paid. A shown ad is an AdCard
// for the show length. It also tells the app's foreground and background changes, as the
// platform reports them to the engine (pause notifications).
//
// Ad unit ids are settings of the game; the stand-in never logs them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/SdkEvent.h"

class SdkRuntime;

enum class AppState : int32_t { Background = 0, Foreground = 1 };
const char* ToString(AppState state);

struct AdValue {
    std::string currencyCode = "USD";
    int64_t value = 0;  // micros of the currency
};

struct AdError {
    int code = 0;
    std::string message;
};

// A loaded app-open ad: shown at most once.
class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    explicit AppOpenAd(SdkRuntime& runtime, std::string adUnit)
        : _runtime(runtime), _adUnit(std::move(adUnit)) {}
    void Show();
    bool shown() const { return _shown; }

    SdkEvent<> OnAdFullScreenContentClosed;  // dismissed
    SdkEvent<const AdError&> OnAdFullScreenContentFailed;
    SdkEvent<> OnAdFullScreenContentOpened;  // presented
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<const AdValue&> OnAdPaid;

private:
    SdkRuntime& _runtime;
    std::string _adUnit;
    bool _shown = false;
};

// Tells the engine's pause notifications to the service's app-state listeners.
class AppStateWatcher final : public Component {
public:
    void OnApplicationPause(bool paused) override;
};

class AppOpenSdk {
public:
    static constexpr int kNoFill = 3, kNoNetwork = 2, kNotInitialised = 0, kAlreadyShown = 19;

    explicit AppOpenSdk(SdkRuntime& runtime) : _runtime(runtime) {}
    static AppOpenSdk* Get();

    void Initialize(std::function<void()> done);
    bool initialised() const { return _initialised; }
    // `adUnit` names the unit in the waterfall; the answer comes on the main thread.
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
    void Load(const std::string& adUnit, int orientation, LoadCallback done);

    SdkEvent<AppState> AppStateChanged;

    // Test and tool view: every ad unit asked for, in order.
    const std::vector<std::string>& requests() const { return _requests; }

private:
    void WatchAppState();

    SdkRuntime& _runtime;
    bool _initialised = false;
    std::vector<std::string> _requests;
    Ref<AppStateWatcher> _watcher;
};

#include "sdk/AppOpenSdk.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "sdk/AdCard.h"
#include "sdk/SdkRuntime.h"

const char* ToString(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

AppOpenSdk* AppOpenSdk::Get() {
    SdkRuntime* runtime = SdkRuntime::Get();
    return runtime ? &runtime->appOpen() : nullptr;
}

void AppOpenSdk::Initialize(std::function<void()> done) {
    WatchAppState();
    _runtime.Post(_runtime.settings().initLatency, [this, done = std::move(done)] {
        _initialised = true;
        if (done) done();
    });
}

void AppOpenSdk::WatchAppState() {
    if (_watcher) return;
    GameObject* object = GameObject::Create("(services) AppStateWatcher");
    SceneManager::DontDestroyOnLoad(object);
    _watcher = object->AddComponent<AppStateWatcher>();
}

void AppStateWatcher::OnApplicationPause(bool paused) {
    if (AppOpenSdk* sdk = AppOpenSdk::Get())
        sdk->AppStateChanged.Invoke(paused ? AppState::Background : AppState::Foreground);
}

void AppOpenSdk::Load(const std::string& adUnit, int /*orientation*/, LoadCallback done) {
    _requests.push_back(adUnit);
    const AdUnitSettings& unit = _runtime.settings().appOpen;
    _runtime.Post(unit.loadLatency, [this, adUnit, done = std::move(done)] {
        std::optional<AdError> error;
        if (!_initialised)
            error = AdError{kNotInitialised, "the SDK is not initialised"};
        else if (Application::internetReachability() == NetworkReachability::NotReachable)
            error = AdError{kNoNetwork, "no internet connection"};
        else if (adUnit.empty() || !_runtime.Chance(_runtime.settings().appOpen.fillRate))
            error = AdError{kNoFill, "no fill"};
        if (done) done(error ? nullptr : std::make_shared<AppOpenAd>(_runtime, adUnit), error);
    });
}

void AppOpenAd::Show() {
    if (_shown) {
        _runtime.Post(0.f, [self = shared_from_this()] {
            self->OnAdFullScreenContentFailed.Invoke({AppOpenSdk::kAlreadyShown, "the ad was already shown"});
        });
        return;
    }
    _shown = true;
    const AdUnitSettings& unit = _runtime.settings().appOpen;
    const auto micros = static_cast<int64_t>(std::llround(unit.ecpm / 1000.0 * 1e6));
    // The callbacks hold the ad: the game drops its own reference when the ad is dismissed.
    _runtime.Post(0.f, [self = shared_from_this(), micros, unit] {
        self->OnAdFullScreenContentOpened.Invoke();
        self->OnAdImpressionRecorded.Invoke();
        self->OnAdPaid.Invoke({"USD", micros});
        AdCard::Show("Welcome back", unit.showLength,
                     [self](bool) { self->OnAdFullScreenContentClosed.Invoke(); });
    });
}

/*
 * Keeps one app-open ad loaded and shows it at the start and on return to the foreground. Init
 * must run first: when the service is ready it starts a waterfall, and each answer comes back
 * through OnLoadAoaResponse, which keeps the ad, tries the next tier or hands over to
 * AfterFailedWaterfall. Closing an ad, or failing to present it, starts the next waterfall. The
 * switches live outside the object in a static record, so they can be read and set without a
 * manager.
 */
#include "game/services/AppOpenAdManager.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/ZEDebug.h"
#include "game/services/AdManager.h"
#include "sdk/AppOpenSdk.h"

// --- shared switches ------------------------------------------------------------------------

namespace {
struct Switches {
    int generation = -1;
    bool shouldShowOpenAds = AppOpenAdManager::kDefaultShouldShowOpenAds;
    bool shouldShowResumeAds = AppOpenAdManager::kDefaultShouldShowResumeAds;
    bool showedFirstOpenAd = false;
    int waterfallTierCount = AppOpenAdManager::kDefaultWaterfallTierCount;
    int tryGetAoaTime = AppOpenAdManager::kDefaultTryGetAoaTime;
};

Switches& Shared() {
    static Switches switches;
    // The first access under a new engine generation puts every switch back to its default, so
    // values set for the old engine do not leak into the new one.
    if (switches.generation != Engine::generation()) {
        switches = Switches{};
        switches.generation = Engine::generation();
    }
    return switches;
}

// Points into the game manager's own settings, so use it at once and do not store it. Null when
// there is no engine or no manager.
const ZEGameSetting* BuildSettings() {
    const auto* gm = Engine::Exists() ? FindFirstObjectOfType<GameManager>() : nullptr;
    return gm ? &gm->gameSetting : nullptr;
}
}  // namespace

bool AppOpenAdManager::shouldShowOpenAds() { return Shared().shouldShowOpenAds; }
void AppOpenAdManager::SetShouldShowOpenAds(bool v) { Shared().shouldShowOpenAds = v; }
bool AppOpenAdManager::shouldShowResumeAds() { return Shared().shouldShowResumeAds; }
void AppOpenAdManager::SetShouldShowResumeAds(bool v) { Shared().shouldShowResumeAds = v; }
bool AppOpenAdManager::showedFirstOpenAd() { return Shared().showedFirstOpenAd; }
void AppOpenAdManager::SetShowedFirstOpenAd(bool v) { Shared().showedFirstOpenAd = v; }
int AppOpenAdManager::waterfallTierCount() { return Shared().waterfallTierCount; }
void AppOpenAdManager::SetWaterfallTierCount(int v) { Shared().waterfallTierCount = v; }
int AppOpenAdManager::tryGetAoaTime() { return Shared().tryGetAoaTime; }
void AppOpenAdManager::SetTryGetAoaTime(int v) { Shared().tryGetAoaTime = v; }

// --- start and load -------------------------------------------------------------------------

void AppOpenAdManager::Init() {
    AppOpenSdk* sdk = AppOpenSdk::Get();
    if (!sdk) return;
    // The service keeps these callbacks beyond this call, so they hold a Ref and test it instead
    // of relying on `this`.
    Ref<AppOpenAdManager> self(this);
    sdk->Initialize([self] {
        if (self) self->StartRequestAoa();
    });
    sdk->AppStateChanged.Add([self](AppState state) {
        if (self) self->OnAppStateChanged(state);
    });
}

// An expired ad is still held but counts as absent; at exactly kAdLifetime it has already expired.
bool AppOpenAdManager::IsAdAvailable() const { return _ad && Clock::Now() - _loadTime < kAdLifetime; }

void AppOpenAdManager::StartRequestAoa() {
    // With ads switched off the chain stops here, and no retry is scheduled.
    if (!GameManager::EnableAds()) return;
    _tierIndex = 1;
    RequestLoadAoaByTier(_tierIndex);
}

void AppOpenAdManager::RequestLoadAoaByTier(int index) {
    AppOpenSdk* sdk = AppOpenSdk::Get();
    const ZEGameSetting* settings = BuildSettings();
    if (!sdk || !settings) return;
    const auto& ids = settings->aoaListIds;
    _tierIndex = index;
    if (_tierIndex <= 0 || _tierIndex > static_cast<int>(ids.size())) _tierIndex = 1;
    // The unit's id is a deployment setting: the log names the tier only.
    const std::string unit = ids.empty() ? std::string() : ids[static_cast<size_t>(_tierIndex - 1)];
    Ref<AppOpenAdManager> self(this);
    sdk->Load(unit, static_cast<int>(settings->aoaOrientation),
              [self](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                  if (self) self->OnLoadAoaResponse(std::move(ad), std::move(error));
              });
    ZEDebug::Log("Request AOA tier " + std::to_string(_tierIndex));
}

void AppOpenAdManager::OnLoadAoaResponse(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
    if (ad && !error) {
        _ad = std::move(ad);
        _tierIndex = 1;
        // The lifetime counts from the load, not from the request.
        _loadTime = Clock::Now();
        // While the first-open ad is pending, a load leads straight to the show. Later loads are
        // only held, ready for the next resume.
        if (!showedFirstOpenAd()) ShowOpenAppAd();
        return;
    }
    ZEDebug::Log("Failed to load Aoa. (reason: " + (error ? error->message : std::string("none")) +
                 "), tier " + std::to_string(_tierIndex));
    // With three units and a tier count of 3, failures of tiers 1 and 2 request tiers 2 and 3.
    // When tier 3 fails the index becomes 4, the test below is false and the waterfall has failed.
    _tierIndex += 1;
    if (waterfallTierCount() >= _tierIndex) {
        RequestLoadAoaByTier(_tierIndex);
        return;
    }
    _tierIndex = 1;
    AfterFailedWaterfall();
}

void AppOpenAdManager::AfterFailedWaterfall() {
    // The counter holds the failed waterfalls before this one. The fifth failure arrives with 4
    // and is retried; the sixth arrives with 5, and 5 > 4 gives up. Setting the flag here makes
    // the next test take the branch for later retries, and AdManager::FirstAppOpenAdShown turns
    // true.
    if (!showedFirstOpenAd() && _firstOpenAdAttemp > kFirstOpenRetries - 1)
        SetShowedFirstOpenAd(true);  // given up
    if (showedFirstOpenAd()) {
        // At the default of -1 nothing is scheduled; the next request then comes from a ShowAoa
        // call that finds no ad, such as on a resume.
        if (tryGetAoaTime() > 0) ScheduleRequest(static_cast<float>(tryGetAoaTime()));
        return;
    }
    _firstOpenAdAttemp += 1;
    ScheduleRequest(kFirstOpenRetryDelay);
}

void AppOpenAdManager::ScheduleRequest(float seconds) {
    // Replaces a waiting retry, so two timers cannot start two waterfalls.
    Tweens::Kill(kRetryTween);
    Ref<AppOpenAdManager> self(this);
    Tweens::DelayedCall(
        seconds,
        [self] {
            if (self) self->StartRequestAoa();
        },
        true)
        .SetId(kRetryTween);
}

// --- show -----------------------------------------------------------------------------------

void AppOpenAdManager::ShowOpenAppAd() {
    if (!shouldShowOpenAds()) return;
    ShowAoa();
    SetShowedFirstOpenAd(true);  // also when the show was refused
}

void AppOpenAdManager::OnAppStateChanged(AppState state) {
    ZEDebug::Log(std::string("App State is ") + ToString(state));
    if (state == AppState::Foreground) ShowResumeAppAd();
}

void AppOpenAdManager::ShowResumeAppAd() {
    if (shouldShowResumeAds()) ShowAoa();
}

bool AppOpenAdManager::ShowAoa() {
    if (!GameManager::EnableAds() || _isShowingAoa) return false;
    // Keeps an app-open ad from covering another full-screen ad, for instance when the app returns
    // to the foreground while one is being watched.
    if (const auto* ads = FindFirstObjectOfType<AdManager>(); ads && ads->IsWatchingFullscreenAds())
        return false;
    // A missing or expired ad means false now and a new waterfall. The ad it brings is not shown
    // for this call; it waits for a later one, unless the first-open ad is still pending.
    if (!IsAdAvailable()) {
        StartRequestAoa();
        return false;
    }
    // Subscribed before Show, so that events raised during the show find their handlers.
    Subscribe(*_ad);
    _ad->Show();
    return true;
}

// --- ad events ------------------------------------------------------------------------------

void AppOpenAdManager::Subscribe(AppOpenAd& ad) {
    Ref<AppOpenAdManager> self(this);
    ad.OnAdFullScreenContentOpened.Add([self] {
        ZEDebug::Log("Displayed app open ad");
        // The flag follows the ad's own event rather than the Show call, so an ad that never opens
        // does not set it.
        if (self) self->_isShowingAoa = true;
    });
    ad.OnAdFullScreenContentClosed.Add([self] {
        ZEDebug::Log("Closed app open ad");
        if (!self) return;
        // A shown ad is used up: it is dropped before the next request, so IsAdAvailable stays
        // false until a new one has loaded.
        self->_ad.reset();
        self->_isShowingAoa = false;
        self->StartRequestAoa();
    });
    ad.OnAdFullScreenContentFailed.Add([self](const AdError& error) {
        ZEDebug::Log("Failed to present the ad (reason: " + error.message + ")");
        if (!self) return;
        // An ad that could not be presented is dropped as well, or the next ShowAoa would pick the
        // same one again.
        self->_ad.reset();
        self->StartRequestAoa();
    });
    ad.OnAdImpressionRecorded.Add([] { ZEDebug::Log("Recorded ad impression"); });
    ad.OnAdPaid.Add([](const AdValue& value) {
        ZEDebug::Log("Received paid event. (currency: " + value.currencyCode +
                     ", value: " + std::to_string(value.value));
    });
}

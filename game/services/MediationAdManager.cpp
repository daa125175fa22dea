/*
 * Drives the mediation SDK through a cycle of load, show and reload for three ad kinds. Init
 * subscribes the handlers and starts the SDK; the SDK's initialised event then triggers the first
 * loads, and later events either reload an ad or report to the ad manager. Closed and failed shows
 * meet in OnFinishWatchFullscreenAds, which clears the watching state and brings the banner back.
 * Two named tweens hold the pending interstitial and banner retries, so there is at most one of
 * each.
 */
#include "game/services/MediationAdManager.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/ZEDebug.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MediationSdk.h"

namespace {
MediationSdk* Sdk() { return MediationSdk::Get(); }

Ref<AdManager> Ads() {
    // The ad manager exists whenever an ad runs; looked up so a stray callback makes nothing.
    return Engine::Exists() ? Ref<AdManager>(FindFirstObjectOfType<AdManager>()) : Ref<AdManager>();
}
}  // namespace

// --- IMediationController -------------------------------------------------------------------

void MediationAdManager::Init() {
    MediationSdk* sdk = Sdk();
    if (!sdk) return;
    // Handlers go in before the SDK starts, so the initialised event that triggers the first loads
    // cannot be missed.
    Subscribe(*sdk);
    sdk->ShouldTrackNetworkState(true);
    if (const auto* gm = FindFirstObjectOfType<GameManager>()) _appKey = gm->gameSetting.androidAppKey;
    sdk->Init(_appKey);
}

void MediationAdManager::Subscribe(MediationSdk& sdk) {
    // A second Init must not add the handlers again: with two copies, one reward event would call
    // onGetRewardedAds twice.
    if (_subscribed) return;
    _subscribed = true;
    Ref<MediationAdManager> self(this);
    // Every handler tests that this controller is still there: the service outlives no engine,
    // but a controller may be destroyed before it.
    auto on = [self](void (MediationAdManager::*handler)()) {
        // The generic parameter pack accepts and drops whatever arguments an event carries, so one
        // wrapper fits events with different signatures and the member handlers take none.
        return [self, handler](auto&&...) {
            if (self) (self.get()->*handler)();
        };
    };
    sdk.OnSdkInitializationCompleted.Add(on(&MediationAdManager::OnSdkInitialized));
    // rewarded
    sdk.OnRewardedAvailable.Add([](const MediationAdInfo&) { ZEDebug::Log("Reward Ad Ready!"); });
    sdk.OnRewardedUnavailable.Add(on(&MediationAdManager::OnRewardedUnavailable));
    sdk.OnRewardedClosed.Add(on(&MediationAdManager::OnRewardedClosed));
    sdk.OnRewardedShowFailed.Add(on(&MediationAdManager::OnRewardedShowFailed));
    sdk.OnRewardedRewarded.Add(on(&MediationAdManager::OnRewardedRewarded));
    sdk.OnRewardedOpened.Add([](const MediationAdInfo&) {});
    sdk.OnRewardedClicked.Add([](const MediationAdInfo&) {});
    // interstitial
    sdk.OnInterstitialReady.Add(on(&MediationAdManager::OnInterstitialReady));
    // A failed load schedules another load, which may fail and come back here, so the attempts go
    // on at the retry interval until an interstitial is ready.
    sdk.OnInterstitialLoadFailed.Add(on(&MediationAdManager::RetryLoadInterAds));
    sdk.OnInterstitialClosed.Add(on(&MediationAdManager::OnInterstitialClosedOrFailed));
    sdk.OnInterstitialShowFailed.Add(on(&MediationAdManager::OnInterstitialClosedOrFailed));
    // banner
    sdk.OnBannerLoaded.Add([self](const MediationAdInfo&) {
        if (!self) return;
        // Set before ShowBanner, which would otherwise see no loaded banner and schedule a retry
        // instead of displaying this one.
        self->_isBannerLoaded = true;
        ZEDebug::Log("Banner Ad Ready!");
        self->ShowBanner();
    });
    sdk.OnBannerLoadFailed.Add([self](const MediationError&) {
        if (!self) return;
        // Cleared before the retry, because RetryLoadBannerAds returns early while the flag is
        // set.
        self->_isBannerLoaded = false;
        self->RetryLoadBannerAds();
    });
    // revenue
    sdk.OnImpressionDataReady.Add([self](const MediationImpression& impression) {
        if (self) self->OnImpressionDataReady(impression);
    });
}

void MediationAdManager::OnSdkInitialized() {
    ZEDebug::Log("Mediation SDK initialised");
    if (MediationSdk* sdk = Sdk()) sdk->ValidateIntegration();
    // The first loads wait for this event. LoadBanner checks whether ads are enabled, while the
    // rewarded and interstitial loads are requested either way.
    LoadRewardAds();
    LoadInterAds();
    LoadBanner();
}

void MediationAdManager::OnStartWatchFullscreenAds() {
    auto ads = Ads();
    if (!ads) return;
    // The state changes before the callback runs, so code called from it already sees a
    // full-screen ad in progress. OnFinishWatchFullscreenAds keeps the same order when clearing
    // it.
    ads->SetIsWatchingFullscreenAds(true);
    if (ads->onStartFullscreenAds) ads->onStartFullscreenAds();
}

void MediationAdManager::OnFinishWatchFullscreenAds() {
    if (auto ads = Ads()) {
        ads->SetIsWatchingFullscreenAds(false);
        if (ads->onFinishFullscreenAds) ads->onFinishFullscreenAds();
    }
    ShowBanner();  // the banner comes back after every full-screen ad
}

bool MediationAdManager::IsRewardedAdLoaded() {
    MediationSdk* sdk = Sdk();
    return sdk && sdk->IsRewardedVideoAvailable();
}

void MediationAdManager::ShowRewardedAd(const std::string& placement) {
    MediationSdk* sdk = Sdk();
    if (!sdk) return;
    // With no ad available this only requests a load. Nothing is shown later for this call, so the
    // caller has to ask again.
    if (sdk->IsRewardedVideoAvailable())
        sdk->ShowRewardedVideo(placement);
    else
        LoadRewardAds();
}

bool MediationAdManager::IsInterstitialLoaded() {
    MediationSdk* sdk = Sdk();
    return sdk && sdk->IsInterstitialReady();
}

void MediationAdManager::ShowInterstitial(const std::string& placement) {
    MediationSdk* sdk = Sdk();
    if (!sdk) return;
    // An interstitial that is not ready is not queued: the call only schedules a load, and the
    // placement is dropped.
    if (sdk->IsInterstitialReady())
        sdk->ShowInterstitial(AdManager::VerifyInterAdPlacement(placement));
    else
        RetryLoadInterAds();
}

void MediationAdManager::ShowBanner() {
    MediationSdk* sdk = Sdk();
    // With ads disabled this takes the retry branch, which ends by itself: a loaded banner makes
    // RetryLoadBannerAds return, and otherwise the delayed LoadBanner stops at its own EnableAds
    // test.
    if (sdk && GameManager::EnableAds() && _isBannerLoaded)
        sdk->DisplayBanner();
    else
        RetryLoadBannerAds();
}

void MediationAdManager::HideBanner() {
    if (MediationSdk* sdk = Sdk()) sdk->HideBanner();
}

// --- loaders --------------------------------------------------------------------------------

void MediationAdManager::LoadRewardAds() {
    if (MediationSdk* sdk = Sdk()) sdk->LoadRewardedVideo();
}

void MediationAdManager::LoadInterAds() {
    if (MediationSdk* sdk = Sdk()) sdk->LoadInterstitial();
}

void MediationAdManager::LoadBanner() {
    if (!GameManager::EnableAds()) return;
    MediationSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->LoadBanner(BannerPosition::Bottom, BannerSize::Adaptive);
    ZEDebug::Log("Start load Banner Ad...");
}

void MediationAdManager::RetryLoadRewardAds() {
    if (!IsRewardedAdLoaded()) LoadRewardAds();
}

void MediationAdManager::RetryLoadInterAds() {
    // Dropping the pending retry first means repeated failures or show requests restart the wait
    // instead of piling up loads. It comes before the loaded test so that a ready ad also leaves
    // no retry behind.
    Tweens::Kill(kLoadInterTween);
    if (IsInterstitialLoaded()) return;
    ZEDebug::Log("Inter Load Ad Failed. Trying again...");
    Ref<MediationAdManager> self(this);
    Tweens::DelayedCall(
        RetryLoadAdsInterval,
        [self] {
            if (self) self->LoadInterAds();
        },
        true)
        .SetId(kLoadInterTween);
}

void MediationAdManager::RetryLoadBannerAds() {
    Tweens::Kill(kLoadBannerTween);
    if (_isBannerLoaded) return;
    // The cast makes the message read 1s; to_string on the float itself would give 1.000000s.
    ZEDebug::Log("Banner Ad Load Failed. Try again after " +
                 std::to_string(static_cast<int>(RetryLoadAdsInterval)) + "s");
    // The controller may be destroyed during the delay, so the tween keeps a Ref and tests it when
    // it fires.
    Ref<MediationAdManager> self(this);
    Tweens::DelayedCall(
        RetryLoadAdsInterval,
        [self] {
            if (self) self->LoadBanner();
        },
        true)
        .SetId(kLoadBannerTween);
}

// --- service events -------------------------------------------------------------------------

void MediationAdManager::OnRewardedUnavailable() { RetryLoadRewardAds(); }

void MediationAdManager::OnRewardedClosed() {
    // Requests the next ad only if the SDK has none available, then ends the full-screen state
    // whether or not a reward was given; the reward arrives through its own event.
    RetryLoadRewardAds();
    OnFinishWatchFullscreenAds();
}

void MediationAdManager::OnRewardedShowFailed() {
    RetryLoadRewardAds();
    OnFinishWatchFullscreenAds();
}

void MediationAdManager::OnRewardedRewarded() {
    // The reload is requested before the reward callback, so it does not depend on what that
    // callback does.
    RetryLoadRewardAds();
    // The stored callback stays: the next request replaces it.
    if (auto ads = Ads(); ads && ads->onGetRewardedAds) ads->onGetRewardedAds();
}

void MediationAdManager::OnInterstitialReady() {
    // An ad has arrived, so a retry still waiting would only request a needless load.
    Tweens::Kill(kLoadInterTween);
    ZEDebug::Log("Inter Ad Ready!");
}

void MediationAdManager::OnInterstitialClosedOrFailed() {
    // Closing and failing to show need the same two steps: schedule the next load, then release
    // the game from the full-screen state.
    RetryLoadInterAds();
    OnFinishWatchFullscreenAds();
}

void MediationAdManager::OnApplicationPause(bool paused) {
    if (MediationSdk* sdk = Sdk()) sdk->OnApplicationPause(paused);
}

// --- revenue --------------------------------------------------------------------------------

void MediationAdManager::OnImpressionDataReady(const MediationImpression& impression) {
    // Tests whether a revenue value is present, not its size: an impression with a revenue of 0
    // still passes, while one without a value or a network name is dropped. The dereference below
    // relies on this test.
    if (impression.adNetwork.empty() || !impression.revenue) return;
    AnalyticsRevenueAds::SendEvent(impression);
    if (AttributionSdk* attribution = AttributionSdk::Get())
        attribution->LogAdRevenue(impression.adNetwork, MediationNetwork::Mediation, *impression.revenue,
                                  "USD",
                                  {{"country", impression.country},
                                   {"ad_unit", impression.adUnit},
                                   {"ad_type", impression.instanceName},
                                   {"placement", impression.placement}});
}

#pragma once
// The ad mediation controller: starts the mediation service with the build's app key, keeps a
// rewarded ad, an interstitial and a bottom banner loaded (interstitial and banner retried after
// RetryLoadAdsInterval, rewarded at once whenever the service reports none available), turns the
// service's callbacks into the ad manager's start, finish and reward callbacks, and passes each
// paid impression to revenue analytics and attribution. A show that fails ends the full-screen
// state all the same, so the game never stays waiting for an ad.
//
// Sections: IMediationController · loaders · service events · revenue
#include <string>

#include "game/core/Singleton.h"
#include "game/services/IMediationController.h"

struct MediationAdInfo;
struct MediationError;
struct MediationImpression;
struct MediationPlacement;
class MediationSdk;

class MediationAdManager : public Singleton<MediationAdManager>, public IMediationController {
public:
    static constexpr float RetryLoadAdsInterval = 1.f;  // seconds of real time
    static constexpr const char* kLoadInterTween = "MediationAdManager.LoadInterAds";
    static constexpr const char* kLoadBannerTween = "MediationAdManager.LoadBanner";

    // --- IMediationController
    void Init() override;
    void OnStartWatchFullscreenAds() override;
    void OnFinishWatchFullscreenAds() override;
    bool IsInterstitialLoaded() override;
    void ShowInterstitial(const std::string& placement) override;
    bool IsRewardedAdLoaded() override;
    void ShowRewardedAd(const std::string& placement) override;
    bool IsBannerAdLoaded() override { return _isBannerLoaded; }
    void ShowBanner() override;
    void HideBanner() override;

    // --- loaders
    void LoadRewardAds();
    void LoadInterAds();
    void LoadBanner();
    void RetryLoadRewardAds();
    void RetryLoadInterAds();
    void RetryLoadBannerAds();

    void OnImpressionDataReady(const MediationImpression& impression);
    void OnApplicationPause(bool paused) override;

private:
    void Subscribe(MediationSdk& sdk);
    void OnSdkInitialized();
    // rewarded
    void OnRewardedUnavailable();
    void OnRewardedClosed();
    void OnRewardedShowFailed();
    void OnRewardedRewarded();
    // interstitial
    void OnInterstitialReady();
    void OnInterstitialClosedOrFailed();

    std::string _appKey;  // never logged
    bool _isBannerLoaded = false;
    bool _subscribed = false;
};

#pragma once
// What the ad manager asks of an ad mediation service, whichever it is.
#include <string>

class IMediationController {
public:
    virtual ~IMediationController() = default;
    virtual void Init() = 0;
    virtual void OnStartWatchFullscreenAds() = 0;
    virtual void OnFinishWatchFullscreenAds() = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual bool IsRewardedAdLoaded() = 0;
    virtual void ShowRewardedAd(const std::string& placement) = 0;
    virtual bool IsBannerAdLoaded() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

#pragma once
// The one entry point through which the game asks for a full-screen ad. It hides which mediation
// service runs behind IMediationController, applies the global ads switch (GameManager::EnableAds,
// from the remote configuration), tells the player when no video is available, and keeps the
// callbacks of the ad requested last, which the controller runs: start, finish and reward.
// Placements: AdPlacement.
//
//   AdManager::Instance()->ShowRewardedAds(AdPlacement::SkipLv, [this] { Skip(); });
//   AdManager::Instance()->ShowInterstitialAd(AdPlacement::WinLevel, false);
//
// With ads switched off every rewarded feature is free: the reward runs at once and the answer
// is false. A request that finds no ad never blocks: the caller acts only in its reward callback.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

class IMediationController;
class MediationAdManager;
class AppOpenAdManager;

enum class AdsNetwork : int32_t { Alternative = 0, Mediation = 1 };

class AdManager : public Singleton<AdManager> {
public:
    static constexpr float kNoVideoMessageSeconds = 3.f;
    static constexpr int kInterNoticeSeconds = 2;  // the notice counts 2, 1, 0
    static constexpr const char* kNoRewardVideo = "No reward video available! Try again later.";
    static constexpr const char* kInterPrefix = "Inter_";

    AdsNetwork network = AdsNetwork::Mediation;
    Ref<MediationAdManager> mediationAdManager;
    Ref<AppOpenAdManager> appOpenAdManager;

    // The callbacks of the full-screen ad requested last; each may be empty.
    std::function<void()> onStartFullscreenAds, onFinishFullscreenAds, onGetRewardedAds;

    bool IsWatchingFullscreenAds() const { return _isWatchingFullscreenAds; }
    void SetIsWatchingFullscreenAds(bool watching) { _isWatchingFullscreenAds = watching; }
    IMediationController* mediationController() const;

    void Init();
    // True when an ad was started; the reward comes later through onGetReward.
    bool ShowRewardedAds(const std::string& placement, std::function<void()> onGetReward,
                         std::function<void()> onStart = {}, std::function<void()> onFinish = {});
    // True when an ad was started, or its notice (notif) is counting down.
    bool ShowInterstitialAd(const std::string& placement, bool notif, std::function<void()> onStart = {},
                            std::function<void()> onFinish = {});
    bool IsRewardAdReady() const;
    bool IsInterstitialAdReady() const;
    bool IsBannerAdReady() const;
    bool ShowBanner();
    void HideBanner();
    void RegisterCallback(std::function<void()> onStart, std::function<void()> onFinish,
                          std::function<void()> onGetReward);
    // "Inter_" + input, unless input already begins with it.
    static std::string VerifyInterAdPlacement(const std::string& input);

    // Where the game asks whether the first-open ad has been dealt with: shown, or given up.
    static bool FirstAppOpenAdShown();

protected:
    void Awake() override;

private:
    void StartInterstitial(const std::string& placement);

    Ref<MediationAdManager>
        _mediationController;  // chosen from `network` on creation; absent for Alternative
    bool _isWatchingFullscreenAds = false;
};

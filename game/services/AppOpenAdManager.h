#pragma once
// App-open ads: loads an ad through a waterfall of ad units (the build settings' aoaListIds,
// tier 1 first), shows it once when the game starts (the first-open ad, at the first successful
// load) and whenever the app comes back to the foreground (the resume ad), each behind its
// remote switch. A loaded ad is good for kAdLifetime; a failed waterfall is retried after
// kFirstOpenRetryDelay while the first-open ad is pending (the sixth failed waterfall gives it
// up), afterwards only when tryGetAoaTime is positive.
//
// The shared switches are the remote configuration's; they belong to the running engine (a new
// engine starts from the defaults).
//
// Sections: shared switches · start and load · show · ad events
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "game/core/Singleton.h"

class AppOpenAd;
struct AdError;
enum class AppState : int32_t;

class AppOpenAdManager : public Singleton<AppOpenAdManager> {
public:
    static constexpr std::chrono::hours kAdLifetime{4};
    static constexpr float kFirstOpenRetryDelay = 0.5f;  // seconds of real time
    static constexpr int kFirstOpenRetries = 5;          // failed waterfalls retried before giving up
    static constexpr const char* kRetryTween = "AppOpenAdManager.StartRequestAoa";
    static constexpr bool kDefaultShouldShowOpenAds = true;
    static constexpr bool kDefaultShouldShowResumeAds = true;
    static constexpr int kDefaultWaterfallTierCount = 3;
    static constexpr int kDefaultTryGetAoaTime = -1;

    // --- shared switches (remote keys "AppOpenAds", "AppResumeAds", "WaterfallTierCount",
    // "TryGetAOATime")
    static bool shouldShowOpenAds();
    static void SetShouldShowOpenAds(bool v);
    static bool shouldShowResumeAds();
    static void SetShouldShowResumeAds(bool v);
    static bool showedFirstOpenAd();
    static void SetShowedFirstOpenAd(bool v);
    static int waterfallTierCount();
    static void SetWaterfallTierCount(int v);
    static int tryGetAoaTime();  // seconds; <= 0: no timed retry
    static void SetTryGetAoaTime(int v);

    // --- start and load
    void Init();
    bool IsAdAvailable() const;
    void StartRequestAoa();
    void RequestLoadAoaByTier(int index);
    void OnLoadAoaResponse(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error);

    // --- show
    void OnAppStateChanged(AppState state);
    void ShowResumeAppAd();
    void ShowOpenAppAd();
    bool ShowAoa();

    int tierIndex() const { return _tierIndex; }
    int firstOpenAdAttemp() const { return _firstOpenAdAttemp; }
    bool isShowingAoa() const { return _isShowingAoa; }
    // The time the held ad was loaded (UTC); the tests age it.
    Clock::TimePoint loadTime() const { return _loadTime; }
    void SetLoadTimeForTest(Clock::TimePoint t) { _loadTime = t; }

private:
    void ScheduleRequest(float seconds);
    void AfterFailedWaterfall();
    void Subscribe(AppOpenAd& ad);

    std::shared_ptr<AppOpenAd> _ad;
    bool _isShowingAoa = false;
    Clock::TimePoint _loadTime{};
    int _firstOpenAdAttemp = 0;
    int _tierIndex = 1;
};

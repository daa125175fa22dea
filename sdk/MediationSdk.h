#pragma once
// Stand-in of the ad mediation service: initialised with an app key, it loads and shows rewarded
// ads, interstitials and a bottom banner, reports each step through its events on the main thread
// and hands over an impression with its revenue for every ad shown. A load answers after the
// unit's latency and fills with the unit's fill rate (SdkSettings); without network it fails. A
// shown ad is an AdCard for the unit's show length: a rewarded ad reports its reward only when
// watched to the end. The ad-quality module is a separate start with the same key.
//
// The app key only starts the service: it is kept to know one was given and never logged.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "sdk/SdkEvent.h"

class SdkRuntime;
class AdCard;
class BannerStrip;

struct MediationAdInfo {
    std::string adUnit;  // "rewarded_video", "interstitial", "banner"
    std::string adNetwork;
    std::string instanceName;
};

struct MediationError {
    int code = 0;
    std::string description;
};

struct MediationPlacement {
    std::string name;
    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

// An impression as the service reports it; revenue is absent when the network did not tell.
struct MediationImpression {
    std::string auctionId, adUnit, adNetwork, instanceName, country, placement, precision;
    std::optional<double> revenue;  // USD
};

enum class BannerPosition : int32_t { Top = 0, Bottom = 1 };
enum class BannerSize : int32_t {
    Standard = 0,
    Adaptive = 1
};  // adaptive: the standard size fitted to the width

class MediationSdk {
public:
    // The service's short name and its platform name, as revenue reports carry them.
    static constexpr const char* kShortName = "mediation";
    static constexpr const char* kPlatformName = "Mediation";

    // Error codes the stand-in reports.
    static constexpr int kNoFill = 509, kNoNetwork = 520, kNotReady = 1022, kShowFailed = 1023,
                         kNotInitialised = 508;

    explicit MediationSdk(SdkRuntime& runtime) : _runtime(runtime) {}
    ~MediationSdk();
    static MediationSdk* Get();

    // --- start
    void ShouldTrackNetworkState(bool track) { _trackNetwork = track; }
    void Init(const std::string& appKey);
    void ValidateIntegration();
    void StartAdQuality(const std::string& appKey);
    bool initialised() const { return _initialised; }
    bool adQualityStarted() const { return _adQuality; }
    // The key the ad-quality module was started with (kept in memory only, never logged).
    const std::string& adQualityAppKey() const { return _adQualityAppKey; }
    void OnApplicationPause(bool paused) { _paused = paused; }
    bool paused() const { return _paused; }
    // The user's answer to the consent question: whether ads may be personalised. Absent until
    // the user has answered.
    void SetConsent(bool consent) { _consent = consent; }
    std::optional<bool> consent() const { return _consent; }
    SdkEvent<> OnSdkInitializationCompleted;

    // --- rewarded
    void LoadRewardedVideo();
    bool IsRewardedVideoAvailable() const { return _rewardedReady; }
    void ShowRewardedVideo(const std::string& placement);
    SdkEvent<const MediationAdInfo&> OnRewardedOpened, OnRewardedClosed, OnRewardedAvailable,
        OnRewardedClicked;
    SdkEvent<> OnRewardedUnavailable;
    SdkEvent<const MediationError&, const MediationAdInfo&> OnRewardedShowFailed;
    SdkEvent<const MediationPlacement&, const MediationAdInfo&> OnRewardedRewarded;

    // --- interstitial
    void LoadInterstitial();
    bool IsInterstitialReady() const { return _interstitialReady; }
    void ShowInterstitial(const std::string& placement);
    SdkEvent<const MediationAdInfo&> OnInterstitialReady, OnInterstitialOpened, OnInterstitialClicked,
        OnInterstitialShowSucceeded, OnInterstitialClosed;
    SdkEvent<const MediationError&> OnInterstitialLoadFailed;
    SdkEvent<const MediationError&, const MediationAdInfo&> OnInterstitialShowFailed;

    // --- banner (one, standard size, adaptive)
    void LoadBanner(BannerPosition position, BannerSize size);
    void DisplayBanner();
    void HideBanner();
    bool IsBannerShown() const;
    SdkEvent<const MediationAdInfo&> OnBannerLoaded, OnBannerClicked, OnBannerScreenPresented,
        OnBannerScreenDismissed, OnBannerLeftApplication;
    SdkEvent<const MediationError&> OnBannerLoadFailed;

    // --- revenue
    SdkEvent<const MediationImpression&> OnImpressionDataReady;

    // Test and tool view: the placement of the last ad shown; load requests answered so far.
    const std::string& lastPlacement() const { return _lastPlacement; }
    int interstitialLoads() const { return _interstitialLoads; }
    int bannerLoads() const { return _bannerLoads; }

private:
    enum class Unit : int32_t { Rewarded, Interstitial, Banner };
    MediationAdInfo InfoOf(Unit unit) const;
    std::optional<MediationError> LoadProblem() const;
    void Impression(Unit unit, const std::string& placement);
    void FinishRewarded(const std::string& placement, bool watchedToEnd);

    SdkRuntime& _runtime;
    bool _trackNetwork = false;
    bool _initialised = false;
    bool _initialising = false;
    bool _hasKey = false;
    bool _adQuality = false;
    std::string _adQualityAppKey;
    bool _paused = false;
    std::optional<bool> _consent;
    bool _rewardedReady = false, _rewardedLoading = false;
    bool _interstitialReady = false, _interstitialLoading = false;
    bool _bannerLoaded = false, _bannerLoading = false, _bannerWanted = false;
    bool _showing = false;
    int _impressions = 0;
    int _interstitialLoads = 0, _bannerLoads = 0;
    std::string _lastPlacement;
    Ref<BannerStrip> _banner;
};

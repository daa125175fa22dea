#include "sdk/MediationSdk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "sdk/AdCard.h"
#include "sdk/SdkRuntime.h"

// Sections: start; rewarded; interstitial; banner; revenue.

MediationSdk::~MediationSdk() = default;

MediationSdk* MediationSdk::Get() {
    SdkRuntime* runtime = SdkRuntime::Get();
    return runtime ? &runtime->mediation() : nullptr;
}

// --- start ----------------------------------------------------------------------------------

void MediationSdk::Init(const std::string& appKey) {
    if (_initialised || _initialising) return;
    _initialising = true;
    _hasKey = !appKey.empty();
    _runtime.Post(_runtime.settings().initLatency, [this] {
        _initialising = false;
        _initialised = true;
        OnSdkInitializationCompleted.Invoke();
    });
}

void MediationSdk::ValidateIntegration() {
    if (!_hasKey)
        Log::Warning("[Mediation] integration: no app key was given; this build serves test ads only");
}

void MediationSdk::StartAdQuality(const std::string& appKey) {
    _adQuality = true;
    _adQualityAppKey = appKey;
}

MediationAdInfo MediationSdk::InfoOf(Unit unit) const {
    static constexpr const char* kUnits[] = {"rewarded_video", "interstitial", "banner"};
    const std::string& network = _runtime.settings().adNetworkName;
    const char* name = kUnits[static_cast<int>(unit)];
    return {name, network, network + "_" + name};
}

std::optional<MediationError> MediationSdk::LoadProblem() const {
    if (!_initialised) return MediationError{kNotInitialised, "the SDK is not initialised"};
    if (Application::internetReachability() == NetworkReachability::NotReachable)
        return MediationError{kNoNetwork, "no internet connection"};
    return std::nullopt;
}

// --- rewarded -------------------------------------------------------------------------------

void MediationSdk::LoadRewardedVideo() {
    if (_rewardedReady || _rewardedLoading) return;
    _rewardedLoading = true;
    _runtime.Post(_runtime.settings().rewarded.loadLatency, [this] {
        _rewardedLoading = false;
        if (LoadProblem() || !_runtime.Chance(_runtime.settings().rewarded.fillRate)) {
            OnRewardedUnavailable.Invoke();
            return;
        }
        _rewardedReady = true;
        OnRewardedAvailable.Invoke(InfoOf(Unit::Rewarded));
    });
}

void MediationSdk::ShowRewardedVideo(const std::string& placement) {
    const MediationAdInfo info = InfoOf(Unit::Rewarded);
    if (!_rewardedReady || _showing) {
        _runtime.Post(0.f, [this, info] {
            OnRewardedShowFailed.Invoke({kNotReady, "no ad is ready"}, info);
        });
        return;
    }
    _rewardedReady = false;
    if (_runtime.Chance(_runtime.settings().showFailRate)) {
        _runtime.Post(0.f, [this, info] {
            OnRewardedUnavailable.Invoke();
            OnRewardedShowFailed.Invoke({kShowFailed, "the ad could not be presented"}, info);
        });
        return;
    }
    _showing = true;
    _lastPlacement = placement;
    _runtime.Post(0.f, [this, info, placement] {
        OnRewardedOpened.Invoke(info);
        OnRewardedUnavailable.Invoke();  // the shown ad is used up
        Impression(Unit::Rewarded, placement);
        AdCard::Show("Rewarded video", _runtime.settings().rewarded.showLength,
                     [this, placement](bool watchedToEnd) { FinishRewarded(placement, watchedToEnd); });
    });
}

void MediationSdk::FinishRewarded(const std::string& placement, bool watchedToEnd) {
    _showing = false;
    const MediationAdInfo info = InfoOf(Unit::Rewarded);
    if (watchedToEnd) OnRewardedRewarded.Invoke({placement}, info);
    OnRewardedClosed.Invoke(info);
}

// --- interstitial ---------------------------------------------------------------------------

void MediationSdk::LoadInterstitial() {
    if (_interstitialReady || _interstitialLoading) return;
    _interstitialLoading = true;
    _runtime.Post(_runtime.settings().interstitial.loadLatency, [this] {
        _interstitialLoading = false;
        ++_interstitialLoads;
        if (auto problem = LoadProblem()) {
            OnInterstitialLoadFailed.Invoke(*problem);
            return;
        }
        if (!_runtime.Chance(_runtime.settings().interstitial.fillRate)) {
            OnInterstitialLoadFailed.Invoke({kNoFill, "no fill"});
            return;
        }
        _interstitialReady = true;
        OnInterstitialReady.Invoke(InfoOf(Unit::Interstitial));
    });
}

void MediationSdk::ShowInterstitial(const std::string& placement) {
    const MediationAdInfo info = InfoOf(Unit::Interstitial);
    if (!_interstitialReady || _showing) {
        _runtime.Post(0.f, [this, info] {
            OnInterstitialShowFailed.Invoke({kNotReady, "no ad is ready"}, info);
        });
        return;
    }
    _interstitialReady = false;
    if (_runtime.Chance(_runtime.settings().showFailRate)) {
        _runtime.Post(0.f, [this, info] {
            OnInterstitialShowFailed.Invoke({kShowFailed, "the ad could not be presented"}, info);
        });
        return;
    }
    _showing = true;
    _lastPlacement = placement;
    _runtime.Post(0.f, [this, info, placement] {
        OnInterstitialOpened.Invoke(info);
        OnInterstitialShowSucceeded.Invoke(info);
        Impression(Unit::Interstitial, placement);
        AdCard::Show("Advertisement", _runtime.settings().interstitial.showLength, [this](bool) {
            _showing = false;
            OnInterstitialClosed.Invoke(InfoOf(Unit::Interstitial));
        });
    });
}

// --- banner ---------------------------------------------------------------------------------

void MediationSdk::LoadBanner(BannerPosition, BannerSize) {
    if (_bannerLoading) return;
    _bannerLoading = true;
    _runtime.Post(_runtime.settings().banner.loadLatency, [this] {
        _bannerLoading = false;
        ++_bannerLoads;
        if (auto problem = LoadProblem()) {
            OnBannerLoadFailed.Invoke(*problem);
            return;
        }
        if (!_runtime.Chance(_runtime.settings().banner.fillRate)) {
            OnBannerLoadFailed.Invoke({kNoFill, "no fill"});
            return;
        }
        _bannerLoaded = true;
        if (!_banner && _runtime.settings().bannerHeight > 0.f)
            _banner = BannerStrip::Create(_runtime.settings().bannerHeight);
        // A loaded banner shows at once unless it was hidden.
        _bannerWanted = true;
        if (_banner) _banner->SetShown(true);
        Impression(Unit::Banner, "DefaultBanner");
        OnBannerLoaded.Invoke(InfoOf(Unit::Banner));
    });
}

void MediationSdk::DisplayBanner() {
    _bannerWanted = true;
    if (_bannerLoaded && _banner) _banner->SetShown(true);
}

void MediationSdk::HideBanner() {
    _bannerWanted = false;
    if (_banner) _banner->SetShown(false);
}

bool MediationSdk::IsBannerShown() const { return _bannerLoaded && _bannerWanted; }

// --- revenue --------------------------------------------------------------------------------

void MediationSdk::Impression(Unit unit, const std::string& placement) {
    const AdUnitSettings& settings = unit == Unit::Rewarded       ? _runtime.settings().rewarded
                                     : unit == Unit::Interstitial ? _runtime.settings().interstitial
                                                                  : _runtime.settings().banner;
    const MediationAdInfo info = InfoOf(unit);
    MediationImpression impression;
    impression.auctionId = "auction-" + std::to_string(++_impressions);
    impression.adUnit = info.adUnit;
    impression.adNetwork = info.adNetwork;
    impression.instanceName = info.instanceName;
    impression.country = _runtime.settings().countryCode;
    impression.placement = placement;
    impression.precision = "BID";
    impression.revenue = settings.ecpm / 1000.0;
    OnImpressionDataReady.Invoke(impression);
}

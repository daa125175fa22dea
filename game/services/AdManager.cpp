/*
 * Passes requests for rewarded ads, interstitials and banners to the mediation controller that
 * Awake picks from `network`. Until Awake has run, or with the alternative network, there is no
 * controller and requests end as if no ad were loaded. A full-screen request stores its callbacks
 * first, then tells the controller that watching starts, then shows the ad, so the callbacks are
 * in place before the controller can need them. An interstitial may put a countdown notice between
 * the storing and the show.
 */
#include "game/services/AdManager.h"

#include "game/core/GameManager.h"
#include "game/services/AnalyticEvent.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/MediationAdManager.h"
#include "game/ui/PopupInterAdsNotif.h"
#include "game/ui/PopupNoInternet.h"
#include "game/ui/PopupNotification.h"

void AdManager::Awake() {
    Singleton<AdManager>::Awake();
    // References set beforehand are kept; only an empty one is filled from its singleton.
    if (!mediationAdManager) mediationAdManager = Singleton<MediationAdManager>::Instance();
    if (!appOpenAdManager) appOpenAdManager = Singleton<AppOpenAdManager>::Instance();
    // The alternative network has no controller in this game.
    if (network == AdsNetwork::Mediation) _mediationController = mediationAdManager;
}

// Null before Awake and for the alternative network, so callers test the result before using it.
IMediationController* AdManager::mediationController() const { return _mediationController.get(); }

void AdManager::Init() {
    if (auto* controller = mediationController()) controller->Init();
}

bool AdManager::ShowRewardedAds(const std::string& placement, std::function<void()> onGetReward,
                                std::function<void()> onStart, std::function<void()> onFinish) {
    // The reward runs inside this call, before the return, so false here does not mean the reward
    // was withheld. `onStart` and `onFinish` are not run, and the callbacks of an earlier request
    // stay registered.
    if (!GameManager::EnableAds()) {
        if (onGetReward) onGetReward();
        return false;
    }
    IMediationController* controller = mediationController();
    if (controller && controller->IsRewardedAdLoaded()) {
        RegisterCallback(std::move(onStart), std::move(onFinish), std::move(onGetReward));
        controller->OnStartWatchFullscreenAds();
        controller->ShowRewardedAd(placement);
        return true;
    }
    // Online, the lack of a video gets a notice that closes itself; offline, the player is told
    // about the connection instead. The event is logged either way.
    if (GameManager::NetworkAvailable())
        PopupNotification::Show(kNoRewardVideo, kNoVideoMessageSeconds);
    else
        PopupNoInternet::Show();
    AnalyticManager::LogEvent(AnalyticEvent::monetizeNoVideoRewarded);
    return false;
}

bool AdManager::ShowInterstitialAd(const std::string& placement, bool notif, std::function<void()> onStart,
                                   std::function<void()> onFinish) {
    // A refused interstitial neither runs nor stores its callbacks, so on false the caller has to
    // carry on by itself.
    if (!GameManager::EnableAds()) return false;
    IMediationController* controller = mediationController();
    if (!controller || !controller->IsInterstitialLoaded()) {
        AnalyticManager::LogEvent(AnalyticEvent::monetizeNoVideoInter);
        return false;
    }
    // The empty third argument clears the reward of an earlier rewarded ad, so an interstitial
    // cannot pay it out.
    RegisterCallback(std::move(onStart), std::move(onFinish), {});
    if (notif) {
        // The notice ends after this function has returned, so the callback holds its own copy of
        // the placement and a Ref that it tests before use.
        Ref<AdManager> self(this);
        PopupInterAdsNotif::Show(
            [self, placement] {
                if (self) self->StartInterstitial(placement);
            },
            kInterNoticeSeconds);
    } else {
        StartInterstitial(placement);
    }
    return true;
}

void AdManager::StartInterstitial(const std::string& placement) {
    IMediationController* controller = mediationController();
    if (!controller) return;
    controller->OnStartWatchFullscreenAds();
    controller->ShowInterstitial(placement);
}

bool AdManager::IsRewardAdReady() const {
    auto* controller = mediationController();
    return controller && controller->IsRewardedAdLoaded();
}

bool AdManager::IsInterstitialAdReady() const {
    auto* controller = mediationController();
    return controller && controller->IsInterstitialLoaded();
}

bool AdManager::IsBannerAdReady() const {
    auto* controller = mediationController();
    return controller && controller->IsBannerAdLoaded();
}

bool AdManager::ShowBanner() {
    if (!GameManager::EnableAds()) return false;
    IMediationController* controller = mediationController();
    if (controller && controller->IsBannerAdLoaded()) {
        controller->ShowBanner();
        return true;
    }
    // With a connection but no loaded banner the answer is a silent false; only a missing
    // connection brings up a popup.
    if (!GameManager::NetworkAvailable()) PopupNoInternet::Show();
    return false;
}

void AdManager::HideBanner() {
    if (auto* controller = mediationController()) controller->HideBanner();
}

void AdManager::RegisterCallback(std::function<void()> onStart, std::function<void()> onFinish,
                                 std::function<void()> onGetReward) {
    onStartFullscreenAds = std::move(onStart);
    onFinishFullscreenAds = std::move(onFinish);
    onGetRewardedAds = std::move(onGetReward);
}

// "WinLevel" becomes "Inter_WinLevel", and passing that result in again leaves it unchanged. The
// match is case-sensitive.
std::string AdManager::VerifyInterAdPlacement(const std::string& input) {
    return input.starts_with(kInterPrefix) ? input : kInterPrefix + input;
}

bool AdManager::FirstAppOpenAdShown() { return AppOpenAdManager::showedFirstOpenAd(); }

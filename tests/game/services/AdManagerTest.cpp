/*
 * Drives AdManager through rewarded, interstitial and banner ads and checks what is paid, shown
 * and logged. Tests boot the services, wait for an ad to load and then show it; Tune changes the
 * SDK's fill, latency and failure rates to force the outcome wanted. A show sets the full-screen
 * state at once, the ad card follows, and when the ad ends or fails the state clears and the
 * banner returns. The shared `reward` callback counts payouts, so a missing or double payment
 * shows in `rewards`.
 */
#include "game/services/AdManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/Application.h"
#include "engine/ui/UiQuery.h"
#include "game/core/GameConst.h"
#include "game/services/AdPlacement.h"
#include "game/services/MediationAdManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/PopupInterAdsNotif.h"
#include "game/ui/PopupNoInternet.h"
#include "game/ui/PopupNotification.h"
#include "sdk/AdCard.h"
#include "sdk/MediationSdk.h"
#include "support/ServicesFixture.h"

namespace {
class AdManagerTest : public ServicesFixture {
protected:
    Ref<AdManager> Ads() { return Singleton<AdManager>::Instance(); }
    MediationSdk& Sdk() { return SdkRuntime::Get()->mediation(); }
    // The notification's text while it shows.
    std::optional<std::string> Message() {
        auto popup = PopupNotification::Instance();
        // A popup object may exist without being on screen, so its activity is checked too. Popup,
        // activity or label missing all give nullopt, which the tests read as no notice.
        if (!popup || !popup->gameObject()->activeInHierarchy() || !popup->txtMessage) return std::nullopt;
        return popup->txtMessage->text();
    }
    static bool NoInternetShown() {
        auto popup = PopupNoInternet::Instance();
        return popup && popup->gameObject()->activeInHierarchy();
    }
    size_t Events(const std::string& name) { return SdkRuntime::Get()->store().Events(name).size(); }
    void RunUntilRewardedReady() {
        ASSERT_TRUE(RunUntil([this] { return Ads()->IsRewardAdReady(); }, 600));
    }
    int rewards = 0;
    std::function<void()> reward = [this] { ++rewards; };
};

TEST(AdManagerPlacement, InterstitialPlacementsGetThePrefixOnce) {
    EXPECT_EQ(AdManager::VerifyInterAdPlacement("WinLevel"), "Inter_WinLevel");
    EXPECT_EQ(AdManager::VerifyInterAdPlacement("Inter_WinLevel"), "Inter_WinLevel");
    // The prefix test minds case: "inter_x" does not count as prefixed and gets the full prefix in
    // front.
    EXPECT_EQ(AdManager::VerifyInterAdPlacement("inter_x"), "Inter_inter_x");
}

TEST_F(AdManagerTest, WithAdsSwitchedOffEveryRewardIsFreeAndNothingIsShown) {
    BootServices();
    // An ad is loaded before ads are switched off, so the free reward cannot be put down to a
    // missing video.
    RunUntilRewardedReady();
    Singleton<RemoteConfigManager>::Instance()->shouldShowAds = false;
    // The return value says whether an ad started, not whether the reward was paid: here it is
    // false and the callback has still run.
    EXPECT_FALSE(Ads()->ShowRewardedAds(AdPlacement::SkipLv, reward));
    EXPECT_EQ(rewards, 1) << "paid at once";
    EXPECT_FALSE(Ads()->ShowInterstitialAd(AdPlacement::WinLevel, false));
    EXPECT_FALSE(Ads()->ShowBanner());
    Step();
    EXPECT_FALSE(Message()) << "no message about missing videos";
    EXPECT_FALSE(NoInternetShown());
    EXPECT_FALSE(AdCard::Current());
    EXPECT_FALSE(Ads()->IsWatchingFullscreenAds());
    EXPECT_EQ(Events("hideseek_monetize_novideo_rewarded"), 0u);
}

TEST_F(AdManagerTest, NoRewardedAdTellsThePlayerWhyAndLogsIt) {
    // Without network the ad cannot load and the player is told to connect; with network but no
    // fill, that no video is available for now.
    BootServices();
    // With a fill rate of 0 no load succeeds, and the two seconds below give loading a fair chance
    // to prove it.
    Tune([](SdkSettings& s) { s.rewarded.fillRate = 0.f; });
    RunFor(2.f);
    ASSERT_FALSE(Ads()->IsRewardAdReady());

    EXPECT_FALSE(Ads()->ShowRewardedAds(AdPlacement::ClaimMoneyAds, reward));
    Step();
    EXPECT_EQ(Message(), AdManager::kNoRewardVideo);
    EXPECT_EQ(Events("hideseek_monetize_novideo_rewarded"), 1u);
    // The extra 0.6 seconds leave room for the popup to go away once its time is up.
    RunFor(AdManager::kNoVideoMessageSeconds + 0.6f);
    EXPECT_FALSE(Message()) << "the notice goes by itself";

    Application::SetInternetReachability(NetworkReachability::NotReachable);
    // The same call offline brings up another popup, yet the missing video is logged again, so the
    // count goes to 2.
    EXPECT_FALSE(Ads()->ShowRewardedAds(AdPlacement::ClaimMoneyAds, reward));
    Step();
    EXPECT_FALSE(Message()) << "not the no-video message";
    EXPECT_TRUE(NoInternetShown());
    EXPECT_EQ(Events("hideseek_monetize_novideo_rewarded"), 2u);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdManagerTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    BootServices();
    RunUntilRewardedReady();
    ASSERT_TRUE(Ads()->ShowRewardedAds(AdPlacement::SkipLv, reward));
    EXPECT_TRUE(Ads()->IsWatchingFullscreenAds());
    // The full-screen state is already set at this point, but the card takes a few frames to
    // appear.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(AdCard::Current()); }, 10));
    EXPECT_EQ(Sdk().lastPlacement(), "SkipLv") << "rewarded placements go unchanged";
    // Long enough for the ad to play to its end, which pays the reward and brings the banner back.
    RunFor(3.2f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(Ads()->IsWatchingFullscreenAds());
    EXPECT_TRUE(Sdk().IsBannerShown());

    // The second show needs a loaded ad of its own.
    RunUntilRewardedReady();
    ASSERT_TRUE(Ads()->ShowRewardedAds(AdPlacement::SkipLv, reward));
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(AdCard::Current()); }, 10));
    RunFor(1.f);
    EXPECT_TRUE(Press("AdCard/Close"));
    // Runs on past the point where the full ad would have ended, so a reward paid late would be
    // noticed.
    RunFor(3.f);
    EXPECT_EQ(rewards, 1) << "closing early pays nothing";
    EXPECT_FALSE(Ads()->IsWatchingFullscreenAds());
}

TEST_F(AdManagerTest, AShowThatFailsStillEndsTheFullScreenStateAndBringsTheBannerBack) {
    BootServices();
    // Both kinds are loaded before the failure rate is raised, so it is the show that fails and
    // not the load.
    ASSERT_TRUE(RunUntil([this] { return Ads()->IsRewardAdReady() && Ads()->IsInterstitialAdReady(); }, 600));
    Tune([](SdkSettings& s) { s.showFailRate = 1.f; });
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        // Hidden by hand, so a banner seen afterwards must have been brought back by the failed
        // show.
        Sdk().HideBanner();
        const bool started = rewarded ? Ads()->ShowRewardedAds(AdPlacement::FreezeTimer, reward)
                                      : Ads()->ShowInterstitialAd(AdPlacement::LoseLevel, false);
        // The call still reports a start: the failure only arrives within the next two steps and
        // has to undo the full-screen state by itself.
        ASSERT_TRUE(started);
        EXPECT_TRUE(Ads()->IsWatchingFullscreenAds());
        Step(2);
        EXPECT_FALSE(Ads()->IsWatchingFullscreenAds());
        EXPECT_TRUE(Sdk().IsBannerShown());
    }
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdManagerTest, AFailedInterstitialLoadIsRetriedAfterOneSecond) {
    BootServices();
    // No fill and no latency make each load fail right away, so the time between loads is the
    // retry wait alone.
    Tune([](SdkSettings& s) {
        s.interstitial.fillRate = 0.f;
        s.interstitial.loadLatency = 0.f;
    });
    ASSERT_TRUE(RunUntil([this] { return Sdk().interstitialLoads() == 1; }, 600));
    // Brackets the retry: at 0.95 seconds there is still one load, at 1.05 there are two.
    RunFor(MediationAdManager::RetryLoadAdsInterval - 0.05f);
    EXPECT_EQ(Sdk().interstitialLoads(), 1);
    RunFor(0.1f);
    EXPECT_EQ(Sdk().interstitialLoads(), 2);
    EXPECT_FALSE(Ads()->ShowInterstitialAd(AdPlacement::WinLevel, false));
    EXPECT_EQ(Events("hideseek_monetize_novideo_inter"), 1u);
}

TEST_F(AdManagerTest, AnInterstitialWithANoticeStartsWhenTheCountdownEnds) {
    BootServices();
    ASSERT_TRUE(RunUntil([this] { return Ads()->IsInterstitialAdReady(); }, 600));
    ASSERT_TRUE(Ads()->ShowInterstitialAd(AdPlacement::IdleInter, true));
    // The notice counts 2, 1, 0 a second apart; the ad starts a second after the 0.
    RunFor(AdManager::kInterNoticeSeconds + 0.9f);
    ASSERT_TRUE(PopupInterAdsNotif::Instance());
    EXPECT_EQ(PopupInterAdsNotif::Instance()->timer->text(), "Ads in 0s");
    EXPECT_FALSE(Ads()->IsWatchingFullscreenAds()) << "still counting down";
    RunFor(0.2f);
    EXPECT_TRUE(Ads()->IsWatchingFullscreenAds());
    Step(2);
    // The placement was passed without a prefix; AdManager added it on the way to the SDK.
    EXPECT_EQ(Sdk().lastPlacement(), "Inter_IdleInter");
    // The interstitial ends by itself in this time, with no press on its close button.
    RunFor(2.5f);
    EXPECT_FALSE(Ads()->IsWatchingFullscreenAds());
}
}  // namespace

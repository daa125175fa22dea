/*
 * Follows the app-open ad from the first load to a return from the background, using the SDK's
 * request list as the record of what was asked for. A load walks a waterfall of tiers over the
 * configured unit ids; when every tier fails it starts over after a delay, and the sixth failure
 * gives the ad up so that the first scene can go on. The fixture leaves ads unfilled, so a test
 * that needs one raises the fill rate first.
 */
#include "game/services/AppOpenAdManager.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacement.h"
#include "sdk/AdCard.h"
#include "sdk/AppOpenSdk.h"
#include "support/ServicesFixture.h"

namespace {
class AppOpenAdManagerTest : public ServicesFixture {
protected:
    Ref<AppOpenAdManager> Aoa() { return Singleton<AppOpenAdManager>::Instance(); }
    const std::vector<std::string>& Requests() { return SdkRuntime::Get()->appOpen().requests(); }
    // The list is written to the build settings, so it has to be set before BootServices().
    void SetUnits(std::vector<std::string> ids) {
        SetDesignerValue("config/build_settings.json", "aoaListIds", ids);
    }
    void Fill(float rate) {
        Tune([rate](SdkSettings& s) { s.appOpen.fillRate = rate; });
    }
    // The first-open ad shows, is watched to its end, and the next one is loaded.
    void WatchTheFirstOpenAd() {
        Fill(1.f);
        ASSERT_TRUE(RunUntil([this] { return Aoa()->isShowingAoa(); }, 600));
        ASSERT_TRUE(RunUntil([this] { return !Aoa()->isShowingAoa(); }, 600));
        ASSERT_TRUE(RunUntil([this] { return Aoa()->IsAdAvailable(); }, 120));
    }
    // With no active scene this is false, so it can be polled in the middle of a load.
    bool GameplayActive() {
        const Scene* active = SceneManager::GetActiveScene();
        return active && active->buildIndex() == static_cast<int>(SceneIndex::Gameplay);
    }
};

TEST_F(AppOpenAdManagerTest, AFailedWaterfallRunsTheTiersInOrderThenStartsOverAfterHalfASecond) {
    SetUnits({"unit-a", "unit-b", "unit-c"});
    BootServices();  // the fixture's app-open ads never fill
    ASSERT_TRUE(RunUntil([this] { return Requests().size() == 3; }, 600));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"unit-a", "unit-b", "unit-c"}));
    // Stops 0.05 s short of the delay, so a restart that came too early would show up as a fourth
    // request.
    RunFor(AppOpenAdManager::kFirstOpenRetryDelay - 0.05f);
    EXPECT_EQ(Requests().size(), 3u) << "the waterfall waits before it starts over";
    ASSERT_TRUE(RunUntil([this] { return Requests().size() == 4; }, 60));
    EXPECT_EQ(Requests().back(), "unit-a");
    // The counter goes up per finished waterfall, not per request: three failed tiers make one
    // attempt.
    EXPECT_EQ(Aoa()->firstOpenAdAttemp(), 1);
}

TEST_F(AppOpenAdManagerTest, MoreTiersThanUnitsWrapToTheFirstUnit) {
    SetUnits({"unit-a", "unit-b"});
    BootServices();
    ASSERT_TRUE(RunUntil([this] { return Requests().size() == 3; }, 600));
    // The tier count stays at three with two units, so the third tier (index 2) wraps round to
    // index 0, "unit-a".
    EXPECT_EQ(Requests(), (std::vector<std::string>{"unit-a", "unit-b", "unit-a"}));
}

TEST_F(AppOpenAdManagerTest, TheSixthFailedWaterfallGivesTheFirstOpenAdUpAndReleasesTheFirstLoad) {
    BootServices();
    // The flag also turns true when the ad is given up, so it means the first-open step is over,
    // not that an ad was seen.
    ASSERT_TRUE(RunUntil([] { return AppOpenAdManager::showedFirstOpenAd(); }, 600));
    EXPECT_EQ(Requests().size(), 6u * 3u);
    EXPECT_TRUE(AdManager::FirstAppOpenAdShown());
    // The scene goes on as soon as the ad is given up, before the six-second hold would end.
    ASSERT_TRUE(RunUntil([this] { return GameplayActive(); }, 90));
    EXPECT_LT(Time::realtimeSinceStartup(), 6.f);
    RunFor(5.f);
    EXPECT_EQ(Requests().size(), 6u * 3u) << "no timed retry with TryGetAOATime -1";
}

TEST_F(AppOpenAdManagerTest, TheFirstOpenAdShowsOnceAtTheFirstLoadAndTheSceneGoesOn) {
    Boot();
    Fill(1.f);
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(AdCard::Current()); }, 600));
    // The flag is already set while the card is still on screen; it does not wait for the ad to
    // close.
    EXPECT_TRUE(AppOpenAdManager::showedFirstOpenAd());
    EXPECT_TRUE(RunUntil([this] { return GameplayActive(); }, 120)) << "not held for six seconds";
    EXPECT_LT(Time::realtimeSinceStartup(), 3.f);
    ASSERT_TRUE(RunUntil([] { return !AdCard::Current(); }, 600));
    EXPECT_FALSE(Aoa()->isShowingAoa());
    ASSERT_TRUE(RunUntil([this] { return Aoa()->IsAdAvailable(); }, 120)) << "the next one is loaded";
    RunFor(1.f);
    EXPECT_FALSE(AdCard::Current()) << "a later load is not shown by itself";
}

TEST_F(AppOpenAdManagerTest, AnAdLoadedFourHoursAgoIsNotShownAndANewOneIsAskedFor) {
    BootServices();
    WatchTheFirstOpenAd();

    const auto now = Clock::Now();
    // An age of exactly kAdLifetime already counts as expired.
    Aoa()->SetLoadTimeForTest(now - AppOpenAdManager::kAdLifetime);
    const size_t before = Requests().size();
    EXPECT_FALSE(Aoa()->ShowAoa());
    // No frame is stepped in between, so the replacement is requested inside the failed ShowAoa()
    // call itself.
    EXPECT_EQ(Requests().size(), before + 1);
    ASSERT_TRUE(RunUntil([this] { return Aoa()->IsAdAvailable(); }, 120));
    // One minute under the lifetime, the other side of the limit: this ad may still be shown.
    Aoa()->SetLoadTimeForTest(Clock::Now() - AppOpenAdManager::kAdLifetime + std::chrono::minutes(1));
    EXPECT_TRUE(Aoa()->ShowAoa());
}

TEST_F(AppOpenAdManagerTest, ComingBackToTheForegroundShowsTheResumeAdButNotOverARewardedAd) {
    BootServices();
    WatchTheFirstOpenAd();
    auto ads = Singleton<AdManager>::Instance();
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardAdReady(); }, 600));

    ASSERT_TRUE(ads->ShowRewardedAds(AdPlacement::ChangeProp, [] {}));
    Step(2);
    // A pause followed by a resume stands for the player leaving the app and coming back.
    engine->NotifyPause(true);
    engine->NotifyPause(false);
    Step(2);
    EXPECT_FALSE(Aoa()->isShowingAoa()) << "no app-open ad over a rewarded one";
    // The same pause and resume is repeated once the rewarded ad has closed, which shows that the
    // ad was what held the resume ad back.
    ASSERT_TRUE(RunUntil([&] { return !ads->IsWatchingFullscreenAds(); }, 600));
    Step(2);

    engine->NotifyPause(true);
    engine->NotifyPause(false);
    ASSERT_TRUE(RunUntil([this] { return Aoa()->isShowingAoa(); }, 10));
}
}  // namespace

/*
 * Checks the two timed gifts: the online one, whose wait is counted in play time since the last
 * claim, and the offline one, which pays once per showing. The online tests don't sit out the
 * wait; they move the last claim back with ClaimedAgo and then read the remaining time, the button
 * or the popup. Play time goes on with every RunFor, so an exact remainder holds only until the
 * next frames run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiQuery.h"
#include "game/core/ConfigManager.h"
#include "game/core/Utils.h"
#include "game/progression/OnlineRewardButton.h"
#include "game/progression/PopupOfflineReward.h"
#include "game/progression/PopupOnlineReward.h"
#include "game/progression/RewardsFixture.h"
#include "game/services/AdManager.h"

namespace {

class OnlineOfflineRewardTest : public RewardsFixture {
protected:
    static const ExtraFeatureConfig& Extra() {
        return Singleton<ConfigManager>::Instance()->gameCfg.extraFeatureConfig;
    }
    // The last claim as if `secondsAgo` of play time have passed since it.
    static void ClaimedAgo(double secondsAgo) {
        // May well be negative: 5 seconds after launch, a claim 300 seconds ago is stored as -295.
        Gm()->lastClaimOnlineGiftTime = static_cast<float>(Time::timeAsDouble() - secondsAgo);
    }
};

TEST_F(OnlineOfflineRewardTest, TheOnlineGiftIsReadyOnlyBelowZero) {
    BootRewards();
    GameObject* host = GameObject::Create("Host");
    auto* canvas = UiFactory::CreateCanvas("Hud", 0, host->transform());
    OnlineRewardButton* button = OnlineRewardButton::Build(canvas->transform(), Vec2(0.f));
    Step();
    const int interval = Extra().onlineRewardInterval;
    // The wait started at launch, a few seconds of loading ago.
    EXPECT_LE(PopupOnlineReward::GetRemainTime(), interval);
    EXPECT_GT(PopupOnlineReward::GetRemainTime(), interval - 10);
    EXPECT_FALSE(button->notif->activeSelf());

    ClaimedAgo(interval);
    RunFor(1.05f);
    // Set again because the run above used up 1.05 seconds, which would put the remainder below 0.
    // UpdateTimer is then called by hand, so no frame passes before the label is read.
    ClaimedAgo(interval);
    EXPECT_EQ(PopupOnlineReward::GetRemainTime(), 0);
    button->UpdateTimer();
    EXPECT_EQ(button->timer->text(), "00:00") << "exactly 0 is not yet ready";
    EXPECT_FALSE(button->notif->activeSelf());

    // A fraction past the end is enough: 0.6 seconds over has to count as below zero, where
    // cutting towards zero would leave 0.
    ClaimedAgo(interval + 0.6);
    button->UpdateTimer();
    EXPECT_EQ(button->timer->text(), "Claim");
    EXPECT_TRUE(button->notif->activeSelf());
}

TEST_F(OnlineOfflineRewardTest, TheOpenPopupSwapsToTheGiftWhenTheWaitEnds) {
    BootRewards();
    // Two seconds are left at opening, and the label still reads 00:02 half a second later.
    ClaimedAgo(Extra().onlineRewardInterval - 2);
    PopupOnlineReward::Show();
    PopupOnlineReward* popup = PopupOnlineReward::Instance().get();
    ASSERT_TRUE(popup);
    RunFor(0.5f);
    EXPECT_FALSE(popup->IsClaimable());
    EXPECT_TRUE(popup->notClaimableRoot->activeSelf());
    EXPECT_FALSE(popup->claimableRoot->activeSelf());
    EXPECT_EQ(popup->timer->text(), "00:02");

    // Outlasts the rest of the wait. IsClaimable is asked first, since the roots swap through an
    // animation that gets its own time below.
    RunFor(3.f);
    EXPECT_TRUE(popup->IsClaimable());
    RunFor(0.7f);  // shrink, then grow
    EXPECT_FALSE(popup->notClaimableRoot->activeSelf());
    EXPECT_TRUE(popup->claimableRoot->activeSelf());
    // The gift grows in from a smaller scale, so it must end at full size.
    EXPECT_FLOAT_EQ(popup->claimableRoot->transform()->localScale().x, 1.f);
    EXPECT_EQ(popup->rewardValueTxt->text(), Utils::ToFormatString(Extra().onlineRewardValue));
}

TEST_F(OnlineOfflineRewardTest, ClaimsPayOnceAndRestartTheWait) {
    BootRewards();
    AdsOff();
    const int value = Extra().onlineRewardValue;
    struct Case {
        const char* button;
        int paid;
    };
    for (const Case c :
         {Case{"PopupOnlineReward/Claim", value}, Case{"PopupOnlineReward/ClaimAds", 3 * value}}) {
        // Both cases start from no money and a wait 5 seconds past its end, so the second does not
        // depend on the first.
        Gm()->data.user.money = 0;
        ClaimedAgo(Extra().onlineRewardInterval + 5);
        PopupOnlineReward::Show();
        RunFor(0.5f);
        ASSERT_TRUE(UiQuery::Press(c.button)) << c.button;
        EXPECT_EQ(Money(), c.paid) << c.button;
        // No frame has run since the press, so the full interval is left, and the popup is already
        // gone as well.
        EXPECT_EQ(PopupOnlineReward::GetRemainTime(), Extra().onlineRewardInterval) << c.button;
        EXPECT_FALSE(PopupOnlineReward::Instance()) << "closed";
        RunFor(0.5f);
    }
}

TEST_F(OnlineOfflineRewardTest, TheOfflineGiftPaysOncePerShowing) {
    BootRewards();
    AdsOff();
    PopupOfflineReward::Show();
    PopupOfflineReward* popup = PopupOfflineReward::Instance().get();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->rewardTxt->text(), "1,000");
    // The first claim of a showing wins: with ads off ClaimAds pays 2 * 1000 at once, and the two
    // calls after it add nothing. Were all three paid, the sum would be 5000.
    popup->ClaimAds();
    popup->Claim();
    popup->ClaimAds();
    EXPECT_EQ(Money(), 2000);
    RunFor(0.5f);

    // A new showing may pay again, this time by the plain claim: 2000 + 1000 = 3000.
    PopupOfflineReward::Show();
    popup = PopupOfflineReward::Instance().get();
    popup->Claim();
    popup->ClaimAds();
    EXPECT_EQ(Money(), 3000);
}

TEST_F(OnlineOfflineRewardTest, AnAdThatIsStillPlayingCannotPayAfterThePlainClaim) {
    BootRewards();
    // Ads stay on here, so one has to be loaded before ClaimAds can start it.
    ASSERT_TRUE(RunUntil([] { return Singleton<AdManager>::Instance()->IsRewardAdReady(); }, 600));
    PopupOfflineReward::Show();
    PopupOfflineReward* popup = PopupOfflineReward::Instance().get();
    popup->ClaimAds();  // the ad starts; its reward comes when it ends
    popup->Claim();
    // Gives the ad time to end. A late reward of 2000 on top of the plain claim would show as
    // 3000.
    RunFor(4.f);
    EXPECT_EQ(Money(), 1000);
}

}  // namespace

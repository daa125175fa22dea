/*
 * Boots the game, opens the lucky wheel popup and checks its spins: where the wheel stops, what is
 * paid and when, how the free-spin countdown reads and how the progress bar wraps. Each test calls
 * BootRewards before anything else, because the config, the user record and the popup are all
 * reached through the running game. Two kinds of time are in play: RunFor plays frames and tweens,
 * while the wall clock behind the countdown stays frozen until AdvanceClock moves it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiQuery.h"
#include "game/core/ConfigManager.h"
#include "game/core/Utils.h"
#include "game/progression/LuckyWheelButton.h"
#include "game/progression/PopupLuckyWheel.h"
#include "game/progression/RewardsFixture.h"
#include "game/ui/ZEButton.h"

namespace {

class LuckyWheelTest : public RewardsFixture {
protected:
    // Runs half a second so the popup is up before a test touches it. The raw pointer is only good
    // for this showing, so call Open again after a Close.
    PopupLuckyWheel* Open() {
        PopupLuckyWheel::Show();
        RunFor(0.5f);
        return PopupLuckyWheel::Instance().get();
    }
    // Ends the spin in progress at once, as the 5 seconds would.
    static void FinishSpin(PopupLuckyWheel& wheel) { Tweens::Complete(wheel.spin.get()); }
    // In seconds: the tests compare it with GetRemainTime and pass it to std::chrono::seconds.
    static int Interval() {
        return Singleton<ConfigManager>::Instance()->gameCfg.extraFeatureConfig.freeSpinInterval;
    }
};

TEST_F(LuckyWheelTest, AFreeSpinLandsOnTheChosenSlotAndPaysWhenTheWheelStops) {
    BootRewards();
    GameObject* host = GameObject::Create("Host");
    auto* canvas = UiFactory::CreateCanvas("Hud", 0, host->transform());
    LuckyWheelButton* button = LuckyWheelButton::Build(canvas->transform(), Vec2(0.f));
    Step();
    EXPECT_EQ(button->timer->text(), "Spin") << "a wheel never spun is ready";
    EXPECT_TRUE(button->notif->activeSelf());

    PopupLuckyWheel* wheel = Open();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->spinBtnLabel->text(), "Spin");
    ASSERT_TRUE(UiQuery::Press("PopupLuckyWheel/SpinButton"));
    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_FALSE(wheel->spinBtn->interactable());
    // The stamp is written at the press, not at the landing, so the countdown already runs while
    // the wheel turns.
    EXPECT_EQ(User().lastFreeSpinTime, DateTime::Now());
    const int target = wheel->LastTarget();
    // The spin lasts 5 seconds: 4.5 leaves it turning, and the 0.7 further down takes it to 5.2,
    // past the end.
    RunFor(4.5f);
    EXPECT_EQ(Money(), 0) << "nothing is paid while the wheel turns";
    EXPECT_FALSE(UiQuery::Press("PopupLuckyWheel/SpinButton"));
    // Calling SpinAds directly goes around the disabled button, so the wheel itself has to refuse
    // a second spin.
    wheel->SpinAds();
    RunFor(0.7f);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(wheel->LastTarget(), target) << "a press during the spin is ignored";

    // The target slot sits under the pointer: -45 * target, after at least five whole turns.
    const float rest = std::fmod(wheel->Angle(), 360.f);
    // For target 3 after exactly five turns the angle is -1800 - 135 = -1935; fmod leaves -135,
    // and adding 45 * 3 gives 0.
    EXPECT_NEAR(std::fmod(rest + 45.f * target, 360.f), 0.f, 1e-3f);
    EXPECT_LE(wheel->Angle(), -360.f * 5.f);
    const WheelItem& slot = *wheel->wheelItems[target];
    EXPECT_EQ(Money(), slot.type == RewardType::Coin ? slot.value() : 0);

    // The countdown: the interval minus the whole seconds gone; exactly 0 is not yet ready.
    AdvanceClock(std::chrono::seconds(10));
    // The clock has jumped at once, but the labels need a little over a second of frames to catch
    // up.
    RunFor(1.1f);
    EXPECT_EQ(PopupLuckyWheel::GetRemainTime(), Interval() - 10);
    EXPECT_EQ(button->timer->text(), Utils::ToTimeFormatCompact(Interval() - 10));
    // 10 plus Interval() - 10 is the whole interval, so 0 remains; the one second added later
    // makes it -1, which is ready.
    AdvanceClock(std::chrono::seconds(Interval() - 10));
    RunFor(1.1f);
    EXPECT_EQ(PopupLuckyWheel::GetRemainTime(), 0);
    EXPECT_EQ(button->timer->text(), "00:00");
    EXPECT_FALSE(wheel->spinBtn->interactable());
    AdvanceClock(std::chrono::seconds(1));
    RunFor(1.1f);
    EXPECT_EQ(button->timer->text(), "Spin");
    EXPECT_EQ(wheel->spinBtnLabel->text(), "Spin");
    EXPECT_TRUE(wheel->spinBtn->interactable());
}

TEST_F(LuckyWheelTest, ALayoutDrawsEachPoolValueAtMostOnce) {
    BootRewards();
    PopupLuckyWheel* wheel = Open();
    // A copy, so that erasing from it leaves the config alone.
    std::vector<int32_t> pool =
        Singleton<ConfigManager>::Instance()->gameCfg.extraFeatureConfig.luckyWheelCoinRewardValues;
    int gifts = 0;
    for (const auto& slot : wheel->wheelItems) {
        if (slot->type == RewardType::Gift) {
            ++gifts;
            continue;
        }
        // Each slot uses up one entry, so a value listed twice may be drawn twice, but not three
        // times. The ASSERT has to come before the erase, since erasing end() is undefined.
        auto it = std::find(pool.begin(), pool.end(), slot->value());
        ASSERT_NE(it, pool.end()) << slot->value() << " is not left in the pool";
        pool.erase(it);
    }
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(wheel->wheelItems[wheel->GiftRewardIndex()]->type, RewardType::Gift);
}

TEST_F(LuckyWheelTest, TheGiftRateDecidesHowOftenTheGiftComesUp) {
    BootRewards();
    AdsOff();
    PopupLuckyWheel* wheel = Open();
    struct Case {
        float rate;
        float low, high;  // share of gift landings
    };
    // The rate is a percentage. 0 and 100 must hold exactly; for 25, the standard deviation over
    // 1000 independent spins is about 0.014, so the band of 0.04 either side is nearly three of
    // them.
    for (const Case c : {Case{0.f, 0.f, 0.f}, Case{25.f, 0.21f, 0.29f}, Case{100.f, 1.f, 1.f}}) {
        wheel->giftRate = c.rate;
        int gifts = 0;
        const int spins = 1000;
        for (int i = 0; i < spins; ++i) {
            wheel->SpinAds();
            // Needed on every pass: a spin asked for while the wheel still turns is ignored, and
            // LastTarget would repeat the old slot.
            FinishSpin(*wheel);
            gifts += wheel->LastTarget() == wheel->GiftRewardIndex();
        }
        const float share = static_cast<float>(gifts) / spins;
        EXPECT_GE(share, c.low) << "rate " << c.rate;
        EXPECT_LE(share, c.high) << "rate " << c.rate;
    }
}

TEST_F(LuckyWheelTest, ProgressRunsToTenThenStartsAgainAtOne) {
    BootRewards();
    AdsOff();
    User().luckyWheelProgress = 2;
    PopupLuckyWheel* wheel = Open();
    LuckyWheelProgress& bar = *wheel->luckyWheelProgress;
    EXPECT_FLOAT_EQ(bar.progressSlider->value(), 2.f);
    EXPECT_FALSE(bar.rewardMap.at(3)->claimed->activeSelf());

    wheel->SpinAds();
    // Long enough for the bar to move but far short of the 5-second spin: progress counts when the
    // spin starts, not when it lands.
    RunFor(0.6f);
    EXPECT_EQ(User().luckyWheelProgress, 3);
    EXPECT_EQ(bar.progressTxt->text(), "Progress: 3/10");
    EXPECT_TRUE(bar.rewardMap.at(3)->claimed->activeSelf()) << "the milestone reached lights up";
    FinishSpin(*wheel);

    User().luckyWheelProgress = 10;
    // Closed and opened again so that the popup shows the stored 10. `bar` belongs to the first
    // showing, so the lines below go through the new pointer.
    wheel->Close();
    RunFor(0.5f);
    wheel = Open();
    EXPECT_TRUE(wheel->luckyWheelProgress->rewardMap.at(10)->claimed->activeSelf());
    wheel->SpinAds();
    // The step after 10 is 1, not 0 or 11, because the new spin already counts towards the next
    // round. Record and text change at once; the slider needs the run below.
    EXPECT_EQ(User().luckyWheelProgress, 1);
    EXPECT_EQ(wheel->luckyWheelProgress->progressTxt->text(), "Progress: 1/10");
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(wheel->luckyWheelProgress->progressSlider->value(), 1.f) << "the bar runs back down";
    for (int threshold : {3, 6, 10})
        EXPECT_FALSE(wheel->luckyWheelProgress->rewardMap.at(threshold)->claimed->activeSelf()) << threshold;
}

TEST_F(LuckyWheelTest, AClockSetFarBackDoesNotWrapToReady) {
    BootRewards();
    // Nearly 7000 years ahead is about 220 billion seconds, far beyond int32_t. The result must
    // stop at the maximum, as a wrapped negative would read as ready.
    User().lastFreeSpinTime = Local(9000, 1, 1);
    EXPECT_EQ(PopupLuckyWheel::GetRemainTime(), std::numeric_limits<int32_t>::max());
    User().lastFreeSpinTime = DateTime::MinValue();
    EXPECT_LT(PopupLuckyWheel::GetRemainTime(), 0);
}

}  // namespace

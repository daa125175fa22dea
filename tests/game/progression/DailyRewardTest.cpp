/*
 * Checks the seven-day reward strip: when a claim is allowed, which tile is offered, and what a
 * claim changes. Two saved values drive it all: the time of the last claim decides whether today
 * is open, and the running count of claims picks the tile. The tests set these and the fake clock,
 * open the popup, press tiles by their path and compare the whole strip. With the popup open,
 * moving the clock is not enough by itself: the display follows on the per-second tick, so time is
 * run after each jump.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiQuery.h"
#include "game/core/CoreEvents.h"
#include "game/core/Utils.h"
#include "game/progression/DailyRewardButton.h"
#include "game/progression/PopupDailyReward.h"
#include "game/progression/RewardClock.h"
#include "game/progression/RewardsFixture.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ZEButton.h"

namespace {

using Status = DailyRewardItem::Status;

class DailyRewardTest : public RewardsFixture {
protected:
    PopupDailyReward* Open() {
        PopupDailyReward::Show();
        RunFor(0.5f);  // slid in
        return PopupDailyReward::Instance().get();
    }
    // Reads all tiles in strip order, so one comparison also catches a wrong state on a tile the
    // test was not thinking of.
    static std::vector<Status> Strip(const PopupDailyReward& popup) {
        std::vector<Status> out;
        for (const auto& item : popup.dailyRewardItems) out.push_back(item->status());
        return out;
    }
    // `k` counts from 0 and must stay below 7. `ClaimableAt(2)` gives two claimed tiles, the third
    // claimable and the last four not claimable.
    static std::vector<Status> ClaimableAt(int k) {
        std::vector<Status> out(7, Status::NotClaimable);
        for (int i = 0; i < k; ++i) out[i] = Status::Claimed;
        out[k] = Status::Claimable;
        return out;
    }
};

TEST_F(DailyRewardTest, ANewCalendarDayIsComparedFieldByField) {
    BootRewards();
    struct Case {
        const char* what;
        DateTime last;
        DateTime now;
        bool claimable;
    };
    // One larger field is enough. 31 Dec to 1 Jan has a smaller day and month but a larger year.
    // 10 Feb to 15 Jan is claimable because 15 is above 10, though the date is earlier; 10 Feb to
    // 5 Feb has no larger field and is refused.
    const Case cases[] = {
        {"never claimed", DateTime::MinValue(), Local(2026, 3, 14), true},
        {"31 Jan -> 1 Feb", Local(2026, 1, 31, 23, 59, 59), Local(2026, 2, 1, 0, 0, 0), true},
        {"31 Dec -> 1 Jan", Local(2025, 12, 31, 20), Local(2026, 1, 1, 8), true},
        {"same date, morning -> night", Local(2026, 3, 14, 0, 0, 1), Local(2026, 3, 14, 23, 59, 59), false},
        {"clock set back: 10 Feb -> 15 Jan", Local(2026, 2, 10), Local(2026, 1, 15), true},
        {"clock set back: 10 Feb -> 5 Feb", Local(2026, 2, 10), Local(2026, 2, 5), false},
    };
    for (const Case& c : cases) {
        User().lastDailyRewardClaimTime = c.last;
        SetDate(c.now.Year(), c.now.Month(), c.now.Day(), c.now.Hour(), c.now.Minute(), c.now.Second());
        EXPECT_EQ(PopupDailyReward::IsClaimable(), c.claimable) << c.what;
    }
}

TEST_F(DailyRewardTest, TheCountdownRunsToLocalMidnight) {
    BootRewards();
    SetDate(2026, 3, 14, 18, 52, 30);
    EXPECT_EQ(PopupDailyReward::GetRemainTime(), 5 * 3600 + 7 * 60 + 30);
    // Exactly at midnight the answer is a full day, not 0: the countdown aims at the next
    // midnight.
    SetDate(2026, 3, 14, 0, 0, 0);
    EXPECT_EQ(PopupDailyReward::GetRemainTime(), 86400);
    // With two hours of offset 22:00 UTC is 00:00 local, so a full day remains. Counting to UTC
    // midnight would give 7200.
    Clock::SetLocalOffsetMinutes(120);  // 22:00 UTC is already tomorrow here
    SetDate(2026, 3, 14, 22, 0, 0);
    EXPECT_EQ(PopupDailyReward::GetRemainTime(), 86400);
}

TEST_F(DailyRewardTest, AFreshSaveClaimsDayOneAndThenWaitsForMidnight) {
    BootRewards();
    GameObject* host = GameObject::Create("Host");
    auto* canvas = UiFactory::CreateCanvas("Hud", 0, host->transform());
    DailyRewardButton* button = DailyRewardButton::Build(canvas->transform(), Vec2(0.f));
    Step();
    EXPECT_TRUE(button->notif->activeSelf()) << "the badge shows on a fresh save";

    PopupDailyReward* popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Strip(*popup), ClaimableAt(0));
    EXPECT_TRUE(popup->claimable->activeSelf());
    EXPECT_FALSE(popup->notClaimable->activeSelf());
    EXPECT_FALSE(UiQuery::Press("PopupDailyReward/Day2/Button")) << "tomorrow's tile refuses presses";

    ASSERT_TRUE(UiQuery::Press("PopupDailyReward/Day1/Button"));
    EXPECT_EQ(Money(), 100);
    EXPECT_EQ(User().dailyRewardClaimedCount, 1);
    EXPECT_EQ(User().lastDailyRewardClaimTime, DateTime::Now());
    // Built by hand because `ClaimableAt` always marks one tile claimable, and after today's claim
    // there is none.
    std::vector<Status> after(7, Status::NotClaimable);
    after[0] = Status::Claimed;
    EXPECT_EQ(Strip(*popup), after);
    EXPECT_TRUE(popup->notClaimable->activeSelf());
    EXPECT_EQ(popup->timer->text(), "15h 00m");  // 09:00 -> midnight
    EXPECT_FALSE(UiQuery::Press("PopupDailyReward/Day1/Button")) << "one claim a day";
    EXPECT_EQ(Money(), 100);
    // The badge is read after more than a second, so that at least one per-second tick has passed
    // since the claim.
    RunFor(1.1f);
    EXPECT_FALSE(button->notif->activeSelf());

    // Midnight passes while the popup is open: the next second's tick offers day two.
    AdvanceClock(std::chrono::hours(15));
    RunFor(1.1f);
    EXPECT_EQ(Strip(*popup), ClaimableAt(1));
    EXPECT_TRUE(button->notif->activeSelf());
    ASSERT_TRUE(UiQuery::Press("PopupDailyReward/Day2/Button"));
    // Day two adds 150 to the 100 from day one.
    EXPECT_EQ(Money(), 250);
}

TEST_F(DailyRewardTest, ClaimsAreCountedNotConsecutiveAndTheSeventhWraps) {
    BootRewards();
    // Two days missed after the second claim: the strip simply waits at day three.
    User().dailyRewardClaimedCount = 2;
    // The date of the last claim lies days back, yet the count of 2 alone selects the tile at
    // index 2. A missed day neither resets nor advances the strip.
    User().lastDailyRewardClaimTime = Local(2026, 3, 11, 20);
    PopupDailyReward* popup = Open();
    EXPECT_EQ(Strip(*popup), ClaimableAt(2));
    popup->Close();
    RunFor(0.5f);

    // The seventh day is the gift: it counts but pays nothing.
    User().dailyRewardClaimedCount = 6;
    // The last claim time is still the old one, so today remains open and the count of 6 selects
    // the seventh tile.
    popup = Open();
    EXPECT_EQ(Strip(*popup), ClaimableAt(6));
    EXPECT_EQ(popup->dailyRewardItems[6]->type, RewardType::Gift);
    ASSERT_TRUE(UiQuery::Press("PopupDailyReward/Day7/Button"));
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(User().dailyRewardClaimedCount, 7);
    // Seven claims complete the strip, so the count of 7 shows as zero tiles claimed on the next
    // one. Nothing is claimable either, since today's claim has just been made.
    EXPECT_EQ(Strip(*popup), std::vector<Status>(7, Status::NotClaimable))
        << "a new strip, nothing claimed on it";

    AdvanceClock(std::chrono::hours(24));
    RunFor(1.1f);
    EXPECT_EQ(Strip(*popup), ClaimableAt(0));
}

TEST_F(DailyRewardTest, SkippingTheWaitWithAnAdOffersTheNextDayAtOnce) {
    BootRewards();
    AdsOff();
    User().dailyRewardClaimedCount = 1;
    // A claim made just now closes today, so the skip is the one thing that can open day two.
    User().lastDailyRewardClaimTime = DateTime::Now();
    PopupDailyReward* popup = Open();
    EXPECT_EQ(Strip(*popup)[1], Status::NotClaimable);
    ASSERT_TRUE(UiQuery::Press("PopupDailyReward/Skip"));
    // The skip resets the claim time to the value that means never claimed and leaves the count at
    // 1, which is why day two is offered and not day one.
    EXPECT_EQ(User().lastDailyRewardClaimTime, DateTime::MinValue());
    EXPECT_EQ(Strip(*popup), ClaimableAt(1));
}

TEST_F(DailyRewardTest, TheTickListenerLeavesWithThePopup) {
    BootRewards();
    auto* hub = CoreEvents::Instance();
    // Other parts of the booted game may listen to the same event, so the test compares with this
    // starting count rather than with fixed numbers.
    const int before = hub->OnEverySecondTick.ListenerCount();
    PopupDailyReward* popup = Open();
    EXPECT_EQ(hub->OnEverySecondTick.ListenerCount(), before + 1);
    popup->Close();
    // Checked with no time run after `Close`: the listener must go at once, or a later tick could
    // still reach a popup that is closing.
    EXPECT_EQ(hub->OnEverySecondTick.ListenerCount(), before);
    EXPECT_FALSE(PopupDailyReward::Instance());
}

}  // namespace

/*
 * Checks what the player is offered between levels and at launch: keys and scores by level, the
 * offline gift by time away, and the popups after a win. The first test calls plain rules with no
 * game running; the others boot it and watch which popups come up. After a win the leaderboard
 * comes first and its closing brings the chest room, while the offline gift is tied to the first
 * main screen of a launch.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/core/Database.h"
#include "game/core/Utils.h"
#include "game/progression/PopupChestRoom.h"
#include "game/progression/PopupLeaderboard.h"
#include "game/progression/PopupOfflineReward.h"
#include "game/progression/RewardOffers.h"
#include "game/progression/RewardsFixture.h"
#include "game/ui/MainScreen.h"

namespace {

class RewardOffersTest : public RewardsFixture {};

TEST_F(RewardOffersTest, KeysScoresAndTheOfflineGiftFollowTheLevelAndTheTimeAway) {
    const std::pair<int, bool> keys[] = {{1, false}, {2, true}, {3, false}, {4, true}, {6, true}, {7, false}};
    for (const auto& [level, hasKey] : keys) EXPECT_EQ(RewardOffers::LevelHasKey(level), hasKey) << level;
    // 20 points for levels 1 to 5, then 5 more for every five levels, up to 60. Level 200 would
    // otherwise reach 20 + 5 * 39 = 215.
    const std::pair<int, int> scores[] = {{1, 20}, {5, 20}, {6, 25}, {11, 30}, {200, 60}};
    for (const auto& [level, score] : scores) EXPECT_EQ(RewardOffers::LevelScore(level), score) << level;
    const DateTime now = Local(2026, 3, 14, 12);
    // The limit is three hours, inclusive: at noon, 9:00:01 is one second short and 9:00:00 is
    // just enough.
    const std::pair<DateTime, bool> away[] = {
        {Local(2026, 3, 14, 9, 0, 1), false},
        {Local(2026, 3, 14, 9), true},
        {Local(2026, 3, 13), true},
        {Local(2026, 3, 15), false},  // a stamp ahead of the clock is no time away
    };
    for (const auto& [last, offer] : away)
        EXPECT_EQ(RewardOffers::ShouldOfferOfflineReward(last, now), offer) << last.ToString();
}

TEST_F(RewardOffersTest, AfterAWinTheBoardThenTheChestRoomWhenThreeKeysAreHeld) {
    BootRewards();
    User().SetKeyCount(3);
    // No time away, so the offline gift is not due and cannot mix with the popups under test.
    User().lastTimeLogOut = DateTime::Now();
    RewardOffers::OfferAfterWin(6);
    ASSERT_TRUE(PopupLeaderboard::Instance());
    EXPECT_FALSE(PopupChestRoom::Instance()) << "waits for the board";
    RunFor(3.f);
    EXPECT_EQ(User().score, RewardOffers::LevelScore(6));
    PopupLeaderboard::Instance()->Close();
    // Checked with no frame in between: closing the board opens the chest room directly.
    EXPECT_TRUE(PopupChestRoom::Instance());
}

TEST_F(RewardOffersTest, TheOfflineGiftGreetsTheFirstMainScreenOfALaunchOnly) {
    GameData away;  // closed a day ago
    away.user.lastTimeLogOut = Local(2026, 3, 13, 9);
    away.user.isConsentUpdated = true;
    // Saved before the boot, which loads the record. The fixture's clock stands at 9:00 on 14
    // March, so the player has been away for 24 hours.
    ASSERT_TRUE(Database::SaveData(away));
    BootRewards();
    ASSERT_TRUE(RunUntil([] { return PopupOfflineReward::Instance() && MainScreen::Instance(); }, 600))
        << "offered once the main screen is up";
    ASSERT_TRUE(Press("PopupOfflineReward/Claim"));
    EXPECT_EQ(Money(), 1000);
    RunFor(0.5f);

    // The main screen again (after a match, or back from the shop): the gift is not offered twice,
    // though the stamp still says a day ago.
    User().lastTimeLogOut = Local(2026, 3, 13, 9);
    MainScreen::Show();
    RunFor(0.5f);
    EXPECT_FALSE(PopupOfflineReward::Instance());
    // Asked directly too, while the stamp would still allow the gift: only the once-per-launch
    // rule can refuse it.
    EXPECT_FALSE(RewardOffers::OfferOnStart());
}

TEST_F(RewardOffersTest, AFreshRecordGetsNoOfflineGift) {
    BootRewards();
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(MainScreen::Instance()); }, 600));
    // One more second after the main screen is up, so that a late offer would be caught.
    RunFor(1.f);
    EXPECT_FALSE(PopupOfflineReward::Instance());
}

}  // namespace

/*
 * Checks the leaderboard from its arithmetic up to the finished popup. The first tests call the
 * pure parts directly with hand-made configs: which ranks get a row, how rivals gain points while
 * the player is away, which tier a score belongs to, and how score and rank convert into each
 * other. The later ones boot the game, set the saved score, show the popup with a level's score
 * and read the board once the climb is over. The saved score, score offset and last log-out time
 * carry over between showings, so each test sets the ones it depends on.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiQuery.h"
#include "game/core/ConfigManager.h"
#include "game/core/ExtraFeatureConfig.h"
#include "game/core/Utils.h"
#include "game/progression/PopupLeaderboard.h"
#include "game/progression/RankItem.h"
#include "game/progression/RewardsFixture.h"
#include "game/ui/ZEButton.h"

namespace {

class LeaderboardTest : public RewardsFixture {
protected:
    static ExtraFeatureConfig& Extra() {
        return Singleton<ConfigManager>::Instance()->gameCfg.extraFeatureConfig;
    }
    // Adds a level's score to a known one and waits out every phase of the climb, with half a
    // second to spare. Setting the log-out time to now keeps the rivals from gaining points for
    // time away, which would shift the ranks.
    PopupLeaderboard* ShowAndClimb(int score, int levelScore) {
        User().score = score;
        User().lastTimeLogOut = DateTime::Now();
        PopupLeaderboard::Show(levelScore);
        RunFor(PopupLeaderboard::kClimbDelay + PopupLeaderboard::kCardPopSeconds +
               PopupLeaderboard::kClimbSeconds + 0.5f);
        return PopupLeaderboard::Instance().get();
    }
    // A missing button counts as not shown, so the checks need no null test of their own.
    static bool Shown(const Ref<ZEButton>& button) { return button && button->gameObject()->activeSelf(); }
};

TEST_F(LeaderboardTest, RowsShowTheClimbCompressedWhenItIsLong) {
    const int a = 100;
    // Ranks are given relative to `a`, the better end of the climb; `c` is where it starts,
    // further down the board.
    auto relative = [a](int c) {
        std::vector<int> out;
        for (int rank : PopupLeaderboard::RowRanks(a, c)) out.push_back(rank - a);
        return out;
    };
    // Showing every rank from -2 to 22 would take 25 rows, and the board uses 20: five around each
    // end and ten between. Those ten match steps of 20/11, rounded: 0, 1.8, 3.6, 5.5 give 0, 2, 4,
    // 5. Ranks 0 and 2 therefore appear twice.
    EXPECT_EQ(relative(a + 20),
              (std::vector<int>{-2, -1, 0, 1, 2, 0, 2, 4, 5, 7, 9, 11, 13, 15, 16, 18, 19, 20, 21, 22}));
    std::vector<int> every;
    // From -2 to 17 is exactly 20 rows, so a climb of 15 still fits without leaving any rank out.
    for (int r = -2; r <= 17; ++r) every.push_back(r);
    EXPECT_EQ(relative(a + 15), every);
    EXPECT_EQ(relative(a), (std::vector<int>{-2, -1, 0, 1, 2}));
}

TEST_F(LeaderboardTest, RivalsGainPointsInWholeStepsAfterTheGraceTime) {
    ExtraFeatureConfig extra;
    extra.minDecreaseRankOfflineTime = 3600;
    extra.decreaseRankTimeInterval = 1800;
    extra.decreaseRankScoreOffset = 5;
    // After the grace time only whole intervals count: 4500 / 1800 is 2.5, so two steps of 5 give
    // 10. A clock set back gives a negative time and no points.
    const std::pair<int64_t, int> cases[] = {
        {0, 0}, {3599, 0}, {3600, 0}, {3600 + 1799, 0}, {3600 + 1800, 5}, {3600 + 4500, 10}, {-86400, 0},
    };
    for (const auto& [away, points] : cases) {
        // Results below 1 all mean no gain, so the test folds them to 0 and does not fix their
        // exact value.
        const int d = PopupLeaderboard::DecayPoints(away, extra);
        EXPECT_EQ(d >= 1 ? d : 0, points) << away << " s away";
    }
    // An interval of 0 must give no points rather than a division by zero.
    extra.decreaseRankTimeInterval = 0;
    EXPECT_EQ(PopupLeaderboard::DecayPoints(1'000'000, extra), 0);
}

TEST_F(LeaderboardTest, TheTierIsTheHighestWhoseRequirementTheScoreReaches) {
    auto tier = [](const char* name, int require) {
        TierConfig t;
        t.tierName = name;
        t.scoreRequire = require;
        return t;
    };
    // Deliberately out of order, so the lookup has to compare requirements and cannot rely on the
    // position in the list.
    const std::vector<TierConfig> tiers = {tier("Silver", 200), tier("Bronze", 0), tier("Gold", 500)};
    struct Case {
        int score;
        const char* current;
        const char* next;  // "" at the top
    };
    for (const Case c : {Case{0, "Bronze", "Silver"}, Case{199, "Bronze", "Silver"},
                         Case{200, "Silver", "Gold"}, Case{500, "Gold", ""}, Case{90000, "Gold", ""}}) {
        const auto lookup = PopupLeaderboard::GetTierConfig(c.score, tiers);
        ASSERT_TRUE(lookup.current) << c.score;
        EXPECT_EQ(lookup.current->tierName, c.current) << c.score;
        // At the top there is no next tier and the pointer is null; it is turned into an empty
        // text to match the table.
        EXPECT_EQ(lookup.next ? lookup.next->tierName : "", c.next) << c.score;
        EXPECT_EQ(lookup.isTop, std::string(c.next).empty()) << c.score;
    }
    // Below every tier: on the way into the lowest, not shown as the top tier.
    const std::vector<TierConfig> fromTen = {tier("Silver", 200), tier("Bronze", 10)};
    const auto below = PopupLeaderboard::GetTierConfig(3, fromTen);
    EXPECT_EQ(below.current->tierName, "Bronze");
    EXPECT_EQ(below.next->tierName, "Silver");
    EXPECT_FALSE(below.isTop);
}

TEST_F(LeaderboardTest, TheCurveRisesWithTheOffsetAndItsTailStretchesToZero) {
    ExtraFeatureConfig extra;
    // The last segment sets the tail line: from (100, 100) to (112.5, 0) the slope is -100 / 12.5
    // = -8, and 100 + 8 * 100 gives 900. The line reaches zero at 900 / 8 = 112.5.
    extra.rankToScoreCurve = {{1, 2000}, {50, 500}, {100, 100}, {112.5f, 0}};
    // Must follow the change of the points, since the slope and intercept checked below are
    // derived from them here.
    extra.UpdateCurveLine();
    ASSERT_FLOAT_EQ(extra.A(), -8.f);
    ASSERT_FLOAT_EQ(extra.B(), 900.f);
    EXPECT_FLOAT_EQ(extra.GetMaxRankAtZeroScore(0), 112.5f);

    auto* row = GameObject::Create("Row")->AddComponent<RankItem>();
    // An offset of 80 lifts the whole curve, so the tail now ends at (900 + 80) / 8 = 122.5.
    row->UpdateCurves(80, extra);
    // The curve gives 500 at rank 50, and the offset makes it 580. With 0.9 added and the noise
    // divided out that is 550.97, so 551 is shown.
    EXPECT_EQ(row->RankToScore(50),
              static_cast<int>(std::nearbyint((580.f + 0.9f) / RankItem::kDefaultNoise)));
    EXPECT_EQ(row->RankToScore(100), 172);  // (180 + 0.9) / 1.054321 = 171.58
    EXPECT_EQ(row->RankToScore(122), 5);    // the stretched tail: 4 at 122, 0 only at 122.5
    EXPECT_EQ(row->RankToScore(5000), 1);   // past the tail the 0.9 still shows
    EXPECT_EQ(row->ScoreToRank(1'000'000), 1);
    // The score shown for a rank maps back to the first rank showing it, and every rival above
    // the player shows more.
    for (int r = 1; r <= 130; ++r) {
        const int s = row->RankToScore(r);
        // Rounding can give neighbouring ranks the same score. This walks up to the first rank of
        // such a group, which is the one `ScoreToRank` must answer.
        int first = r;
        while (first > 1 && row->RankToScore(first - 1) == s) --first;
        EXPECT_EQ(row->ScoreToRank(s), first) << "rank " << r;
        const int placed = row->ScoreToRank(s + 1);
        // Rank 1 has no rival above it, so there is nothing to compare there.
        if (placed > 1) {
            EXPECT_GT(row->RankToScore(placed - 1), s + 1) << "rank " << r;
        }
        // Together with the check above this pins the place from both sides: the rival above has
        // more points, and the score belonging to the place itself is no higher than the player's.
        EXPECT_LE(row->RankToScore(placed), s + 1) << "rank " << r;
    }
}

TEST_F(LeaderboardTest, ALevelScoreOfZeroKeepsTheRank) {
    BootRewards();
    PopupLeaderboard* board = ShowAndClimb(0, 0);
    ASSERT_TRUE(board);
    const int c = board->playerRank->rank;
    std::vector<int> ranks;
    for (const auto& row : board->rankItems()) ranks.push_back(row->rank);
    // Start and end of the climb are the same rank, so the board has just the five rows around it.
    EXPECT_EQ(ranks, (std::vector<int>{c - 2, c - 1, c, c + 1, c + 2}));
    EXPECT_EQ(board->tierLabel->text(), "Bronze Tier");
    EXPECT_EQ(board->tierMaxScoreLabel->text(), "200");
    EXPECT_TRUE(Shown(board->continueButton));
    EXPECT_FALSE(Shown(board->addRankButton));
    ASSERT_TRUE(UiQuery::Press("PopupLeaderboard/Continue"));
    EXPECT_FALSE(PopupLeaderboard::Instance());
}

TEST_F(LeaderboardTest, ReachingATierPaysItsRewardOnce) {
    BootRewards();
    // 190 + 20 = 210 passes Silver's 200 on the way, so its 300 coins are paid during this one
    // showing.
    PopupLeaderboard* board = ShowAndClimb(190, 20);
    EXPECT_EQ(User().score, 210);
    EXPECT_EQ(board->tierLabel->text(), "Silver Tier");
    EXPECT_EQ(Money(), 300);
    // The rank must agree with the row's own curve, the one that also gives the rivals their
    // scores.
    EXPECT_EQ(board->playerRank->rank, board->playerRank->ScoreToRank(210));
    EXPECT_EQ(board->playerRank->rankText->text(), "#" + Utils::ToFormatString(board->playerRank->rank));
    EXPECT_TRUE(Shown(board->continueButton));
    EXPECT_EQ(board->tierReward->coinValue(), 500) << "now showing Gold's reward";
}

TEST_F(LeaderboardTest, TheMissingPointsAreOfferedUpToTen) {
    BootRewards();
    AdsOff();
    // 180 + 9 = 189 leaves 11 points, one more than the offer covers, so the plain continue button
    // shows.
    PopupLeaderboard* board = ShowAndClimb(180, 9);  // 11 short of Silver
    EXPECT_TRUE(Shown(board->continueButton));
    EXPECT_FALSE(Shown(board->addRankButton));
    board->Close();
    RunFor(0.5f);

    // 185 + 10 = 195 leaves 5 points, which is within the offer. The refuse button stays hidden at
    // first and follows after its own delay.
    board = ShowAndClimb(185, 10);  // 5 short
    EXPECT_FALSE(Shown(board->continueButton));
    EXPECT_TRUE(Shown(board->addRankButton));
    EXPECT_EQ(board->addRankLabel->text(), "+5 scores");
    EXPECT_FALSE(Shown(board->refuseAddRankButton));
    RunFor(PopupLeaderboard::kRefuseDelay);
    EXPECT_TRUE(Shown(board->refuseAddRankButton));

    ASSERT_TRUE(UiQuery::Press("PopupLeaderboard/AddRank"));
    // Leaves time for the second climb. The 5 points bring the score to exactly 200, which is
    // enough for the tier and its reward.
    RunFor(3.5f);
    EXPECT_EQ(User().score, 200);
    EXPECT_EQ(board->tierLabel->text(), "Silver Tier");
    EXPECT_EQ(Money(), 300);
    EXPECT_TRUE(Shown(board->continueButton));
}

TEST_F(LeaderboardTest, TimeAwayRaisesTheRivalsOnce) {
    BootRewards();
    User().totalScoreOffset = 7;
    // The grace time plus two and a half intervals, so two whole steps count. The interval is
    // multiplied by 5 before the halving, because 5 / 2 alone would be 2 in integers.
    User().lastTimeLogOut =
        DateTime::Now() - std::chrono::duration_cast<DateTime::Duration>(std::chrono::seconds(
                              Extra().minDecreaseRankOfflineTime + Extra().decreaseRankTimeInterval * 5 / 2));
    PopupLeaderboard::Show(0);
    // Read straight after `Show`: the gain is added to the saved offset while the popup opens, not
    // during the climb.
    EXPECT_EQ(User().totalScoreOffset, 7 + 2 * Extra().decreaseRankScoreOffset);
    EXPECT_EQ(User().lastTimeLogOut, DateTime::Now());
    PopupLeaderboard::Instance()->Close();
    RunFor(0.5f);
    // The first showing moved the log-out time to now, so this one sees almost no time away and
    // must add nothing.
    PopupLeaderboard::Show(0);
    EXPECT_EQ(User().totalScoreOffset, 7 + 2 * Extra().decreaseRankScoreOffset)
        << "counted from the last showing";
}

}  // namespace

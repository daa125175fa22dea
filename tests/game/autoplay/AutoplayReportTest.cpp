/*
 * Pins the exact text that autoplay prints: one line per played level and a closing summary with
 * win rates. Whole strings are compared, so field order, spacing and signs are all part of what is
 * checked. Both tests build their records with the helper Record and differ only in the fields
 * they pass.
 */
#include "game/autoplay/AutoplayReport.h"

#include <gtest/gtest.h>

namespace {
LevelRecord Record(int level, const std::string& mode, const std::string& role, const std::string& result,
                   int reward, int money) {
    LevelRecord r;
    r.level = level;
    r.map = "House";
    r.mode = mode;
    r.role = role;
    r.result = result;
    r.reward = reward;
    r.money = money;
    r.outfit = "Default";
    return r;
}
}  // namespace

TEST(AutoplayReportTest, LineStartsWithTheFixedFieldsAndShowsOnlyTheExtrasThatPaid) {
    LevelRecord r = Record(3, "Normal", "Hider", "Win", 100, 300);
    EXPECT_EQ(AutoplayReport::Line(r),
              "level=3 map=House mode=Normal role=Hider result=Win reward=100 money=300 outfit=Default");
    // Extras add up by name and keep the place of their first entry: daily is 100 + 50 = 150 and
    // stays ahead of shop. Amounts are shown with their sign.
    AutoplayReport::AddExtra(r, "daily", 100);
    AutoplayReport::AddExtra(r, "shop", -500);
    AutoplayReport::AddExtra(r, "daily", 50);  // a second claim adds to the first
    AutoplayReport::AddExtra(r, "wheel", 0);   // a spin that paid nothing is not shown
    EXPECT_EQ(AutoplayReport::Line(r),
              "level=3 map=House mode=Normal role=Hider result=Win reward=100 money=300 outfit=Default "
              "daily=+150 shop=-500");

    // A loss left by the skip says so before the coins.
    LevelRecord skipped = Record(4, "Normal", "Hunter", "Lose", 0, 300);
    skipped.skipped = true;
    AutoplayReport::AddExtra(skipped, "online", 150);
    EXPECT_EQ(
        AutoplayReport::Line(skipped),
        "level=4 map=House mode=Normal role=Hunter result=Lose reward=0 money=300 outfit=Default skip=1 "
        "online=+150");
}

TEST(AutoplayReportTest, SummaryCountsWinsByModeAndRoleInTheOrderPlayed) {
    // Replays count as levels of their own, hence 7. Groups appear in the order first played, so
    // Collect comes last.
    const std::vector<LevelRecord> records = {
        Record(1, "Normal", "Hider", "Win", 100, 100),  Record(2, "Normal", "Hunter", "Lose", 0, 100),
        Record(2, "Normal", "Hunter", "Win", 100, 200), Record(3, "Collect", "Hider", "Lose", 0, 200),
        Record(3, "Normal", "Hunter", "Win", 100, 300), Record(3, "Normal", "Hider", "Lose", 0, 300),
        Record(3, "Normal", "Hider", "Lose", 0, 300),
    };
    // Money comes from the last record, while the level is the argument 4, not the highest level
    // recorded. Rates are rounded: 2/3 shows as 67%.
    EXPECT_EQ(AutoplayReport::Summary(records, 4), (std::vector<std::string>{
                                                       "summary levels=7 wins=3 losses=4 money=300 level=4",
                                                       "winrate mode=Normal role=Hider wins=1/3 rate=33%",
                                                       "winrate mode=Normal role=Hunter wins=2/3 rate=67%",
                                                       "winrate mode=Collect role=Hider wins=0/1 rate=0%",
                                                   }));
    // With nothing played there are no groups, so no win rate line is written and nothing is
    // divided by zero.
    EXPECT_EQ(AutoplayReport::Summary({}, 1),
              (std::vector<std::string>{"summary levels=0 wins=0 losses=0 money=0 level=1"}));
}

#pragma once
// What the autoplay prints: one line per level played, then a summary with the win rate by
// mode and role. Pure text, so the format is read and tested in one place.
//
//   level=3 map=House mode=Normal role=Hider result=Win reward=100 money=300 outfit=Default
//   level=4 map=House mode=Normal role=Hunter result=Lose reward=0 money=450 outfit=Skin1 skip=1 daily=+150
//   summary levels=2 wins=1 losses=1 money=450 level=5
//   winrate mode=Normal role=Hider wins=1/1 rate=100%
//   winrate mode=Normal role=Hunter wins=0/1 rate=0%
//
// A line's coin fields after the fixed ones are what was paid or spent since the line before
// (on the level's main screen and its popups), so its money is the last line's money plus its
// reward and those.
#include <string>
#include <utility>
#include <vector>

struct LevelRecord {
    int level = 0;  // as played
    std::string map, mode, role;
    std::string result;    // "Win" or "Lose"
    int reward = 0;        // coins the result screen paid
    int money = 0;         // the balance when the line was written
    std::string outfit;    // the hider outfit worn in the match
    bool skipped = false;  // a loss left by the skip (the next level) rather than a retry
    // Coins paid or spent elsewhere since the last line, by feature ("daily", "shop", ...), in
    // the order they first happened; the line shows them signed.
    std::vector<std::pair<std::string, int>> extras;
};

class AutoplayReport {
public:
    static std::string Line(const LevelRecord& record);
    // The summary lines: totals, then one line per mode and role that was played, in the
    // order they first occurred.
    static std::vector<std::string> Summary(const std::vector<LevelRecord>& records, int levelNow);
    // Adds `coins` to the feature's entry, appending the entry when it is new.
    static void AddExtra(LevelRecord& record, const std::string& feature, int coins);
};

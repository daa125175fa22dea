/*
 * Turns finished level records into the text the autoplay prints. Coin movements are first merged
 * into a record by feature, then that record becomes one line, and the whole list is tallied into
 * totals and win rates. Nothing is kept between calls.
 */
#include "game/autoplay/AutoplayReport.h"

#include <algorithm>

namespace {
// Only the plus has to be added, since to_string already writes the minus: 150 gives "+150", -200
// gives "-200".
std::string Signed(int coins) { return (coins >= 0 ? "+" : "") + std::to_string(coins); }
}  // namespace

std::string AutoplayReport::Line(const LevelRecord& r) {
    std::string line = "level=" + std::to_string(r.level) + " map=" + r.map + " mode=" + r.mode +
                       " role=" + r.role + " result=" + r.result + " reward=" + std::to_string(r.reward) +
                       " money=" + std::to_string(r.money) + " outfit=" + r.outfit;
    if (r.skipped) line += " skip=1";
    // A feature whose coins cancel out, such as +150 then -150, keeps its entry but is not
    // printed.
    for (const auto& [feature, coins] : r.extras)
        if (coins != 0) line += " " + feature + "=" + Signed(coins);
    return line;
}

void AutoplayReport::AddExtra(LevelRecord& record, const std::string& feature, int coins) {
    auto it = std::find_if(record.extras.begin(), record.extras.end(),
                           [&](const auto& entry) { return entry.first == feature; });
    if (it == record.extras.end())
        record.extras.emplace_back(feature, coins);
    else
        it->second += coins;
}

std::vector<std::string> AutoplayReport::Summary(const std::vector<LevelRecord>& records, int levelNow) {
    struct Tally {
        std::string mode, role;
        int played = 0, won = 0;
    };
    std::vector<Tally> tallies;
    int wins = 0;
    for (const LevelRecord& r : records) {
        auto it = std::find_if(tallies.begin(), tallies.end(),
                               [&](const Tally& t) { return t.mode == r.mode && t.role == r.role; });
        // Inserting may move the vector's storage, so the iterator is taken afresh from insert.
        if (it == tallies.end()) it = tallies.insert(tallies.end(), Tally{r.mode, r.role});
        ++it->played;
        if (r.result == "Win") {
            ++it->won;
            ++wins;
        }
    }
    const int played = static_cast<int>(records.size());
    std::vector<std::string> lines;
    // Any result other than "Win" counts as a loss here.
    lines.push_back("summary levels=" + std::to_string(played) + " wins=" + std::to_string(wins) +
                    " losses=" + std::to_string(played - wins) +
                    " money=" + std::to_string(records.empty() ? 0 : records.back().money) +
                    " level=" + std::to_string(levelNow));
    // A tally exists only once a level was counted in it, so the divisor is at least 2. With 1 win
    // in 8, (200 + 8) / 16 gives 13.
    for (const Tally& t : tallies) {
        // Rounded to the nearest whole percent, halves up.
        const int percent = (t.won * 200 + t.played) / (t.played * 2);
        lines.push_back("winrate mode=" + t.mode + " role=" + t.role + " wins=" + std::to_string(t.won) +
                        "/" + std::to_string(t.played) + " rate=" + std::to_string(percent) + "%");
    }
    return lines;
}

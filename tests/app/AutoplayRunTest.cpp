// A short autoplay as CI runs it: the game plays itself through its screens, headless, and the
// saved record agrees with what it printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "app/App.h"
#include "app/LaunchOptions.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
struct Printed {
    int code = 0;
    std::vector<std::string> levels;  // the level lines
    std::vector<std::string> summary;
    std::string all;
};

Printed RunGame(const std::vector<std::string>& args) {
    const auto parsed = LaunchOptions::Parse(args);
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    testing::internal::CaptureStdout();
    Printed out;
    out.code = App::Run(parsed.options, HS_SOURCE_DIR);
    out.all = testing::internal::GetCapturedStdout();
    std::istringstream lines(out.all);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("level=")) out.levels.push_back(line);
        if (line.starts_with("summary ") || line.starts_with("winrate ")) out.summary.push_back(line);
    }
    return out;
}

int Field(const std::string& line, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(line, m, std::regex("(^| )" + key + "=([+-]?[0-9]+)"))) return -1;
    return std::stoi(m[2]);
}

// The balance moves by the reward and by whatever else paid or was spent since the line before.
void ExpectMoneyFollows(const std::string& line, int moneyBefore) {
    int expected = moneyBefore + Field(line, "reward");
    for (const char* extra : {"shop", "daily", "wheel", "chest", "online", "offline", "tier", "other"})
        if (const int coins = Field(line, extra); coins != -1) expected += coins;
    EXPECT_EQ(Field(line, "money"), expected) << line;
}
}  // namespace

TEST(AutoplayRunTest, AShortRunPlaysItsLevelsThroughTheScreensAndTheSaveHoldsItsLastLine) {
    TempFolder temp{"hideseek-autoplay"};
    const std::string save = (temp.path() / "save").string();
    // The trace names the pictures a run in the window would take.
    setenv("HIDESEEK_AUTOPLAY_TRACE", "1", 1);
    testing::internal::CaptureStderr();
    const Printed run =
        RunGame({"--headless", "--autoplay", "--levels", "3", "--seed", "1", "--save-dir", save});
    const std::string trace = testing::internal::GetCapturedStderr();
    unsetenv("HIDESEEK_AUTOPLAY_TRACE");
    ASSERT_EQ(run.code, 0) << run.all;
    std::vector<std::string> shots;
    const std::regex shot(" shot=([0-9a-z-]+)\\.png");
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), shot); it != std::sregex_iterator(); ++it)
        shots.push_back((*it)[1]);
    // Levels 1 and 2 are classic matches on the tutorial, level 3 its collect level: every phase
    // a player meets there has its picture, each under a name of its own.
    for (const char* phase :
         {"1-loading", "1-main", "1-matchmaking", "1-hide", "1-search", "1-victory", "1-coins", "2-loading",
          "2-role", "3-loading", "3-star-tour", "3-collect", "3-collecting"})
        EXPECT_NE(std::find(shots.begin(), shots.end(), phase), shots.end()) << phase << "\n" << trace;
    std::vector<std::string> sorted = shots;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a name taken twice";
    ASSERT_EQ(run.levels.size(), 3u) << run.all;
    const std::regex line(
        "level=[0-9]+ map=[A-Za-z]+ mode=(Normal|Collect) role=(Hider|Hunter) result=(Win|Lose) "
        "reward=[0-9]+ money=[0-9]+ outfit=[A-Za-z0-9]+( skip=1)?( [a-z]+=[+-][0-9]+)*");
    int money = 0;  // a new save holds no coins
    for (size_t i = 0; i < run.levels.size(); ++i) {
        const std::string& l = run.levels[i];
        EXPECT_TRUE(std::regex_match(l, line)) << l;
        ExpectMoneyFollows(l, money);
        money = Field(l, "money");
        // One line per level played: a win or a skip moves on by one, a retried loss plays it again.
        if (i == 0) continue;
        const std::string& before = run.levels[i - 1];
        const bool movedOn = before.find(" result=Win ") != std::string::npos || Field(before, "skip") == 1;
        EXPECT_EQ(Field(l, "level"), Field(before, "level") + (movedOn ? 1 : 0)) << before << "\n" << l;
    }
    EXPECT_EQ(Field(run.levels.front(), "level"), 1) << "a new save starts at the first level";
    ASSERT_FALSE(run.summary.empty()) << run.all;
    EXPECT_TRUE(run.summary.front().starts_with("summary levels=3 ")) << run.summary.front();

    testing::internal::CaptureStdout();
    const auto dump = LaunchOptions::Parse({"dump-save", "--save-dir", save});
    ASSERT_EQ(App::Run(dump.options, HS_SOURCE_DIR), 0);
    const std::string record = testing::internal::GetCapturedStdout();
    const std::string& last = run.levels.back();
    EXPECT_NE(record.find("\"level\":" + std::to_string(Field(last, "level"))), std::string::npos) << record;
    EXPECT_NE(record.find("\"money\":" + std::to_string(Field(last, "money"))), std::string::npos) << record;

    // The next day on the same save: the daily reward and the wheel's free spin come again, and
    // the line says what each paid, on top of the balance the save held.
    const Printed nextDay = RunGame({"--headless", "--autoplay", "--levels", "1", "--seed", "1", "--save-dir",
                                     save, "--clock-offset", "24"});
    ASSERT_EQ(nextDay.code, 0) << nextDay.all;
    ASSERT_EQ(nextDay.levels.size(), 1u) << nextDay.all;
    const std::string& day2 = nextDay.levels.front();
    EXPECT_EQ(Field(day2, "level"), Field(last, "level")) << "it goes on from the saved level";
    EXPECT_GT(Field(day2, "daily"), 0) << day2;
    EXPECT_GT(Field(day2, "wheel"), 0) << day2;
    ExpectMoneyFollows(day2, Field(last, "money"));
}

/*
 * Pins down the command line's contract: which arguments Parse accepts, what each leaves in
 * LaunchOptions, and the exact sentence it gives for a mistake. The tests hand Parse a list of
 * words without a program name and read the result's options when Ok() holds, or its error
 * otherwise. Two tables carry most cases, one pairing arguments with a check on the options and
 * the other with the expected message. The last tests cover the match command's own flags and the
 * help text. Nothing is shared between cases, so rows can be added or moved freely.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Command = LaunchOptions::Command;

TEST(LaunchOptionsTest, DefaultsRunTheGameUntilQuit) {
    const auto result = LaunchOptions::Parse(std::vector<std::string>{});
    ASSERT_TRUE(result.Ok()) << result.error;
    const LaunchOptions& o = result.options;
    // Play is what the absence of a command word gives. It cannot be asked for by name: the
    // mistakes table expects the word 'play' to be refused as an unknown command.
    EXPECT_EQ(o.command, Command::Play);
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, 0u);
    // The seed is an optional, so "none given" stays apart from every number a player could type.
    // Frames has no such state: its value without the flag is plain 0.
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_TRUE(o.saveDir.empty());
    EXPECT_TRUE(o.dataDir.empty());
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_TRUE(o.sandbox.empty());
    EXPECT_TRUE(o.map.empty());
}

TEST(LaunchOptionsTest, FlagsFillTheirFields) {
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const LaunchOptions&)> check;
    };
    // A value may follow its flag as the next word or after an equals sign, and a command may come
    // before or after the flags; the rows mix these forms on purpose to cover both. Comparing the
    // optional seed with a number is false when it is empty, so those checks also prove that a
    // seed was set.
    const std::vector<Case> cases = {
        {{"--headless", "--frames", "600", "--seed", "7"},
         [](const LaunchOptions& o) { return o.headless && o.frames == 600 && o.seed == 7u; }},
        {{"--seed=0"}, [](const LaunchOptions& o) { return o.seed == 0u; }},  // 0 is a seed, not "absent"
        {{"--seed", "4294967295"}, [](const LaunchOptions& o) { return o.seed == 4294967295u; }},
        {{"--save-dir", "/tmp/s", "--data-dir=tests/fixtures/one-room"},
         [](const LaunchOptions& o) {
             return o.saveDir == "/tmp/s" && o.dataDir == "tests/fixtures/one-room";
         }},
        {{"--screenshot", "shot.PNG", "--sandbox", "map", "--map", "House"},
         [](const LaunchOptions& o) {
             // The upper-case .PNG is accepted and kept as typed, so the ending is matched without
             // regard to case. The map name keeps its capital letter too: Parse does not fold it
             // to lower case.
             return o.screenshot == "shot.PNG" && o.sandbox == "map" && o.map == "House";
         }},
        {{"dump-save", "--all"},
         [](const LaunchOptions& o) { return o.command == Command::DumpSave && o.all; }},
        {{"check-assets", "--data-dir", "d"},
         [](const LaunchOptions& o) { return o.command == Command::CheckAssets && o.dataDir == "d"; }},
        {{"--save-dir", "s", "dump-save"},
         [](const LaunchOptions& o) { return o.command == Command::DumpSave && o.saveDir == "s"; }},
        {{"--help"}, [](const LaunchOptions& o) { return o.help; }},
        {{"--sandbox", "rewards", "--popup", "wheel"},
         [](const LaunchOptions& o) { return o.sandbox == "rewards" && o.popup == "wheel"; }},
        {{"--clock-offset", "24"}, [](const LaunchOptions& o) { return o.clockOffsetHours == 24.0; }},
        {{"--clock-offset=-1.5"}, [](const LaunchOptions& o) { return o.clockOffsetHours == -1.5; }},
        {{},
         [](const LaunchOptions& o) {
             // With no arguments the clock is not shifted, and empty paths mean that nothing is
             // recorded or replayed.
             return o.clockOffsetHours == 0.0 && o.record.empty() && o.replay.empty();
         }},
        {{"match", "--map", "house", "--record", "r.json"},
         [](const LaunchOptions& o) { return o.record == "r.json"; }},
        {{"--replay", "r.json", "--headless", "--save-dir", "s"},
         [](const LaunchOptions& o) { return o.replay == "r.json" && o.headless; }},
    };
    for (const auto& c : cases) {
        const auto result = LaunchOptions::Parse(c.args);
        // A failed parse ends the whole test here, before a check could read options that were
        // never properly filled; later rows then do not run.
        ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(c.args) << ": " << result.error;
        EXPECT_TRUE(c.check(result.options)) << ::testing::PrintToString(c.args);
    }
}

TEST(LaunchOptionsTest, MistakesAreOneLine) {
    // The rows also fix which complaint comes out when several could. A word starting with two
    // dashes is not taken as a value, so --save-dir --headless lacks one, while -1 is taken and
    // then refused as a number. The seed's limit is tested on both sides: 4294967295 passes in the
    // table above, and 4294967296, one more than 32 bits hold, fails. A replay with --autoplay and
    // --levels names --autoplay, and one with the match command names --map.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--fram", "10"}, "unknown flag '--fram'; try --help"},
        {{"--frames", "abc"}, "--frames needs a whole number, got 'abc'"},
        {{"--frames", "-1"}, "--frames needs a whole number, got '-1'"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, got '4294967296'"},
        {{"--save-dir"}, "--save-dir needs a value"},
        {{"--save-dir", "--headless"}, "--save-dir needs a value"},
        {{"--headless=true"}, "--headless takes no value"},
        {{"play"}, "unknown command 'play'; try --help"},
        {{"dump-save", "check-assets"}, "unexpected argument 'check-assets' after command 'dump-save'"},
        {{"--screenshot", "shot.jpg"}, "--screenshot needs a file name ending in .png, got 'shot.jpg'"},
        {{"match"}, "match needs --map NAME"},
        {{"match", "--map", "house", "--skill", "1.5"}, "--skill needs a number from 0 to 1, got '1.5'"},
        {{"match", "--map", "house", "--skill", "high"}, "--skill needs a number from 0 to 1, got 'high'"},
        // Once silently ignored: the game would start on the level's own map.
        {{"--map", "nowhere"},
         "--map is for the match command and --sandbox map; the game plays the level's own map"},
        {{"--sandbox", "props", "--map", "house"},
         "--map is for the match command and --sandbox map; the game plays the level's own map"},
        {{"check-assets", "--all"}, "--all is for dump-save"},
        {{"--level", "5"}, "--level is for the match command"},
        {{"--skill", "0.5", "--headless"}, "--skill is for the match command and --autoplay"},
        {{"match", "--map", "house", "--role", "seeker"}, "--role needs hider or hunter, got 'seeker'"},
        {{"--role", "hunter"}, "--role is for the match command"},
        {{"match", "--map", "house", "--role", "hunter", "--level", "1"},
         "--role hunter: level 1 is always played as hider; pick another --level"},
        {{"--popup", "daily"}, "--popup is for --sandbox popups and --sandbox rewards"},
        {{"--clock-offset", "tomorrow"}, "--clock-offset needs a number of hours, got 'tomorrow'"},
        {{"--clock-offset", "24h"}, "--clock-offset needs a number of hours, got '24h'"},
        {{"--clock-offset", "nan"}, "--clock-offset needs a number of hours, got 'nan'"},
        {{"--clock-offset", "1e12"}, "--clock-offset needs a number of hours, got '1e12'"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay cannot go together"},
        {{"--replay", "r.json", "--seed", "3"}, "--replay plays the run as it was recorded: drop --seed"},
        {{"--replay", "r.json", "--autoplay", "--levels", "3"},
         "--replay plays the run as it was recorded: drop --autoplay"},
        {{"match", "--map", "house", "--replay", "r.json"},
         "--replay plays the run as it was recorded: drop --map"},
        {{"dump-save", "--record", "r.json"}, "--record is for the game and the match command"},
    };
    for (const auto& [args, error] : cases) {
        const auto result = LaunchOptions::Parse(args);
        // The whole text is compared, so rewording a message means changing its row. A mismatch
        // does not stop the loop, and one run lists every row that differs.
        EXPECT_EQ(result.error, error) << ::testing::PrintToString(args);
    }
}

TEST(LaunchOptionsTest, TheMatchCommandTakesItsMapLevelAndSkill) {
    const auto result = LaunchOptions::Parse(
        {"match", "--map", "office", "--level", "9", "--skill", "0.25", "--seed", "4", "--headless"});
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.options.command, LaunchOptions::Command::Match);
    EXPECT_EQ(result.options.map, "office");
    EXPECT_EQ(result.options.level, 9);
    EXPECT_FLOAT_EQ(result.options.skill, 0.25f);
    // This comparison is exact, so the default must be the very float 0.8f, whereas the parsed
    // 0.25 above may differ by a few rounding steps.
    EXPECT_EQ(LaunchOptions::Parse({"match", "--map", "house"}).options.skill, 0.8f) << "the default skill";
    EXPECT_EQ(result.options.role, LaunchOptions::Role::Hider) << "the default side";
    // Hunter is accepted here because no level is named; together with --level 1 it is refused in
    // the mistakes table.
    EXPECT_EQ(LaunchOptions::Parse({"match", "--map", "house", "--role", "hunter"}).options.role,
              LaunchOptions::Role::Hunter);
}

TEST(LaunchOptionsTest, HelpNamesEveryFlagAndCommand) {
    const std::string help = LaunchOptions::Help();
    for (const char* word :
         {"check-assets", "dump-save", "--headless", "--frames N", "--seed N", "--save-dir DIR",
          "--data-dir DIR", "--screenshot FILE.png", "--sandbox NAME", "--map NAME", "match", "--level N",
          "--skill P", "--role ROLE", "--clock-offset HOURS", "--help"}) {
        // A plain substring search: the text around a flag is free to change, but its placeholder,
        // such as the N in --frames N, is part of what must appear. The list is kept by hand, so a
        // new flag is looked for only once its word is added.
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

}  // namespace

/*
 * Pins down how a tool's arguments are parsed: which input is refused and with what exact message,
 * what good input yields, and how the help text is laid out. The tests share one small definition,
 * so a change to its names, value kinds or order also changes the expected messages and help. A
 * parse returns a result to be checked with Ok() first; its values are then looked up by option
 * name without the dashes.
 */
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Kind = CommandLine::ValueKind;

CommandLine TestLine() {
    CommandLine line("tool", "Does things.");
    // The order of these calls matters, since the help text lists commands and options in the
    // order they were added.
    line.AddCommand({"run", "run it"})
        .AddCommand({"list", "list them"})
        .AddOption({"quiet", Kind::None, "", "say less"})
        .AddOption({"count", Kind::NonNegativeInteger, "N", "how many"})
        .AddOption({"id", Kind::UInt32, "N", "which one"})
        .AddOption({"out", Kind::String, "DIR", "where to"});
    return line;
}

struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: must parse
};

TEST(CommandLineTest, ErrorsAreOneClearLine) {
    // Messages are compared whole, so any rewording must be repeated here. Text that is not purely
    // digits gets the short number message; digits that do not fit get the one with the range.
    // 9223372036854775808 and 4294967296 are each one past the largest value allowed.
    const std::vector<Case> cases = {
        {{"--cont"}, "unknown flag '--cont'; try --help"},
        {{"--cont=3"}, "unknown flag '--cont'; try --help"},
        {{"-q"}, "unknown flag '-q'; try --help"},
        {{"--"}, "unknown flag '--'; try --help"},
        {{"walk"}, "unknown command 'walk'; try --help"},
        {{"run", "list"}, "unexpected argument 'list' after command 'run'"},
        {{"--count"}, "--count needs a value"},
        {{"--count="}, "--count needs a value"},
        {{"--out", "--quiet"}, "--out needs a value"},
        {{"--out", ""}, "--out needs a value"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        {{"--count", "abc"}, "--count needs a whole number, got 'abc'"},
        {{"--count", "-5"}, "--count needs a whole number, got '-5'"},
        {{"--count", "+5"}, "--count needs a whole number, got '+5'"},
        {{"--count", "1.5"}, "--count needs a whole number, got '1.5'"},
        {{"--count", " 7"}, "--count needs a whole number, got ' 7'"},
        {{"--count", "0x10"}, "--count needs a whole number, got '0x10'"},
        {{"--count", "9223372036854775808"},
         "--count needs a whole number from 0 to 9223372036854775807, got '9223372036854775808'"},
        {{"--id", "4294967296"}, "--id needs a whole number from 0 to 4294967295, got '4294967296'"},
        {{"--id", "99999999999999999999999"},
         "--id needs a whole number from 0 to 4294967295, got '99999999999999999999999'"},
        // The first problem is the one reported.
        {{"--count", "x", "--nope"}, "--count needs a whole number, got 'x'"},
    };
    const CommandLine line = TestLine();
    for (const auto& c : cases) {
        const auto result = line.Parse(c.args);
        EXPECT_EQ(result.error, c.error) << "args: " << ::testing::PrintToString(c.args);
        EXPECT_FALSE(result.Ok());
    }
}

TEST(CommandLineTest, ParsesValuesInEitherSpelling) {
    const CommandLine line = TestLine();
    // The command may stand between options. The value after the first '=' is taken as it is, so
    // --out=--odd=dir gives --odd=dir, whereas a separate argument such as --quiet after --out is
    // refused as a missing value.
    auto result =
        line.Parse(std::vector<std::string>{"--count", "0", "list", "--id=4294967295", "--out=--odd=dir",
                                            "--quiet", "--count", "9223372036854775807"});
    ASSERT_TRUE(result.Ok()) << result.error;
    const auto& v = result.values;
    EXPECT_EQ(v.CommandName(), "list");
    EXPECT_TRUE(v.Has("quiet"));
    EXPECT_EQ(v.Number("count"), 9223372036854775807ull);  // the later repeat wins
    EXPECT_EQ(v.Number("id"), 4294967295ull);
    EXPECT_EQ(v.Text("out"), "--odd=dir");
    // A number option can also be read as the text that was typed.
    EXPECT_EQ(v.Text("id"), "4294967295");

    // No arguments at all is valid input: the command name is empty and the caller's fallbacks
    // apply.
    result = line.Parse(std::vector<std::string>{});
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.values.CommandName(), "");
    EXPECT_FALSE(result.values.Has("quiet"));
    EXPECT_EQ(result.values.Number("count", 42), 42u);
    EXPECT_EQ(result.values.Text("out", "fallback"), "fallback");

    // A value that merely starts with one dash is a value, e.g. a negative-looking name.
    result = line.Parse(std::vector<std::string>{"--out", "-"});
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.values.Text("out"), "-");

    // The count of 4 includes the program name, which must be skipped; otherwise 'tool' would be
    // reported as an unknown command.
    const char* argv[] = {"tool", "run", "--count", "12"};
    result = line.Parse(4, argv);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.values.CommandName(), "run");
    EXPECT_EQ(result.values.Number("count"), 12u);
}

TEST(CommandLineTest, HelpListsCommandsAndOptionsInAColumn) {
    const std::string help = TestLine().Help();
    // The longest entries, '--count N' and '--out DIR', have 9 characters and two spaces after
    // them. Commands share that column, so 'run' is followed by eight spaces.
    EXPECT_EQ(help,
              "usage: tool [command] [options]\n"
              "Does things.\n"
              "\n"
              "commands:\n"
              "  run        run it\n"
              "  list       list them\n"
              "\n"
              "options:\n"
              "  --quiet    say less\n"
              "  --count N  how many\n"
              "  --id N     which one\n"
              "  --out DIR  where to\n");
}

}  // namespace

/*
 * Checks how the flags of a self-playing run fill the option fields, and which combinations are
 * turned down. Each case goes through LaunchOptions::Parse alone, which hands back options and an
 * error text together, so no game is started.
 */
#include <gtest/gtest.h>

#include "app/LaunchOptions.h"

TEST(AutoplayOptionsTest, FlagsFillTheirFieldsAndMisuseIsRefusedInOneLine) {
    auto ok = LaunchOptions::Parse(
        {"--autoplay", "--levels", "30", "--seed", "1", "--skill", "0.5", "--shots", "s"});
    ASSERT_TRUE(ok.Ok()) << ok.error;
    EXPECT_TRUE(ok.options.autoplay);
    EXPECT_EQ(ok.options.levels, 30);
    EXPECT_EQ(ok.options.shotsDir, "s");
    EXPECT_FLOAT_EQ(ok.options.skill, 0.5f);
    // Ten levels is the default when --autoplay stands alone, apart from the explicit 30 above.
    EXPECT_EQ(LaunchOptions::Parse({"--autoplay"}).options.levels, 10);

    const std::vector<std::vector<std::string>> refused = {
        {"--levels", "3"},                               // without --autoplay
        {"--shots", "dir"},                              // without --autoplay
        {"--autoplay", "--levels", "0"},                 // nothing to play
        {"--autoplay", "--headless", "--shots", "dir"},  // nothing is drawn headless
        {"--autoplay", "match", "--map", "House"},       // one thing at a time
        {"--autoplay", "--sandbox", "map"},
    };
    for (const auto& args : refused) {
        const auto result = LaunchOptions::Parse(args);
        EXPECT_FALSE(result.Ok()) << ::testing::PrintToString(args);
        // Even a newline at the very end would fail here.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}

// The service listing commands after a headless run of the game, as a designer reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "app/LaunchOptions.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
class ServiceCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = temp.path();
        // The assets are copied so that a test can write its own remote config into the data
        // folder and leave the source tree as it is.
        fs::copy(fs::path(HS_SOURCE_DIR) / "assets", root / "data", fs::copy_options::recursive);
    }

    int Run(std::vector<std::string> args, std::string* out = nullptr) {
        // The same two folders end every command line, so a later listing reads what an earlier
        // headless run of the same test saved.
        args.insert(args.end(),
                    {"--save-dir", (root / "save").string(), "--data-dir", (root / "data").string()});
        auto parsed = LaunchOptions::Parse(args);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        // Capture starts after the parse and ends right after the run, so the text holds what
        // App::Run printed and nothing else.
        testing::internal::CaptureStdout();
        const int code = App::Run(parsed.options, HS_SOURCE_DIR);
        const std::string text = testing::internal::GetCapturedStdout();
        if (out) *out = text;
        return code;
    }

    TempFolder temp{"hideseek-services"};
    fs::path root;
};

TEST_F(ServiceCommandsTest, AHeadlessRunLeavesEventsTheReminderAndTheRemoteValuesToList) {
    std::string out;
    EXPECT_EQ(Run({"events"}, &out), 1) << "nothing recorded before the first run";
    EXPECT_TRUE(out.empty());

    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the run reads it.
    std::ofstream(root / "data/remote/remote_config.json") << R"({"values": {"AdsEnabled": false}})";
    ASSERT_EQ(Run({"--headless", "--frames", "300", "--seed", "1"}), 0);

    EXPECT_EQ(Run({"events"}, &out), 0);
    EXPECT_NE(out.find(" ad_impression_mediation {\"ad_platform\":\"Mediation\""), std::string::npos) << out;
    // A filter that matches nothing is no failure: once events exist the command returns 0 with
    // empty output.
    EXPECT_EQ(Run({"events", "--name", "no_such_event"}, &out), 0);
    EXPECT_TRUE(out.empty()) << out;

    EXPECT_EQ(Run({"notifications"}, &out), 0);
    EXPECT_NE(out.find(" GameNotification Let's go hunt some props!"), std::string::npos) << out;

    EXPECT_EQ(Run({"remote-config"}, &out), 0);
    EXPECT_NE(out.find("AdsEnabled = false (remote)"), std::string::npos) << out;
    // The written file names only AdsEnabled, so this value must come from its default.
    EXPECT_NE(out.find("IdleInterAdsShowInterval = 25 (default)"), std::string::npos) << out;
    EXPECT_NE(out.find("last fetch: Success; last successful fetch "), std::string::npos) << out;
}
}  // namespace

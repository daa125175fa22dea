// The executable's commands as a player or a designer runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/App.h"
#include "app/LaunchOptions.h"

namespace fs = std::filesystem;

namespace {
class AppCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hideseek-app-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::copy(fs::path(HS_SOURCE_DIR) / "assets", root / "data", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    int Run(std::vector<std::string> args, std::string* out = nullptr) {
        auto parsed = LaunchOptions::Parse(args);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        testing::internal::CaptureStdout();
        const int code = App::Run(parsed.options, HS_SOURCE_DIR);
        const std::string text = testing::internal::GetCapturedStdout();
        if (out) *out = text;
        return code;
    }
    void Replace(const fs::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
        std::ofstream(file) << text;
    }

    fs::path root;
};

TEST_F(AppCommandsTest, CheckAssetsPassesOnTheShippedDataAndNamesEachProblemOfABrokenCopy) {
    std::string out;
    EXPECT_EQ(Run({"check-assets", "--data-dir", (root / "data").string()}, &out), 0) << out;
    EXPECT_NE(out.find("assets OK"), std::string::npos) << out;

    Replace(root / "data/config/game.json", "\"maxOfflineRemindMinute\": 720",
            "\"maxOfflineRemindMinute\": \"soon\"");
    Replace(root / "data/config/build_settings.json", "\"bundleVersion\": 1", "\"bundleVersion\": 1.5");
    Replace(root / "data/ui/theme.json", "\"small\": 40", "\"small\": -40");
    EXPECT_EQ(Run({"check-assets", "--data-dir", (root / "data").string()}, &out), 1);
    EXPECT_NE(out.find("config/game.json: /maxOfflineRemindMinute: expected"), std::string::npos) << out;
    EXPECT_NE(out.find("config/build_settings.json: /bundleVersion: expected"), std::string::npos) << out;
    EXPECT_NE(out.find("ui/theme.json: /sizes/small: expected"), std::string::npos) << out;
    EXPECT_NE(out.find("3 problem(s)"), std::string::npos) << out;
}

TEST_F(AppCommandsTest, HeadlessRunBootsSavesAndDumpSavePrintsTheRecord) {
    const std::string save = (root / "save").string();
    EXPECT_EQ(Run({"--headless", "--frames", "600", "--seed", "7", "--data-dir", (root / "data").string(),
                   "--save-dir", save}),
              0);
    std::string out;
    EXPECT_EQ(Run({"dump-save", "--save-dir", save}, &out), 0);
    EXPECT_TRUE(std::regex_search(out, std::regex("^\\{\"setting\":\\{")));
    EXPECT_NE(out.find("\"level\":1"), std::string::npos);

    EXPECT_EQ(Run({"dump-save", "--save-dir", (root / "empty").string()}, &out), 1) << "no record there yet";
    EXPECT_FALSE(fs::exists(root / "empty" / "prefs.db")) << "dump-save only reads";
}

TEST_F(AppCommandsTest, BadDesignerDataStopsTheStart) {
    const std::vector<std::string> play = {"--headless",
                                           "--frames",
                                           "10",
                                           "--data-dir",
                                           (root / "data").string(),
                                           "--save-dir",
                                           (root / "save").string()};
    Replace(root / "data/config/skins.json", "\"", "'");  // no longer JSON
    EXPECT_EQ(Run(play), 2);
}

TEST_F(AppCommandsTest, ABrokenMapStopsTheStartWithItsLines) {
    // Not the level's map: every map of the catalogue is checked before the first scene.
    Replace(root / "data/maps/office.json", "\"prop\": \"", "\"prop\": \"No such ");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--headless", "--frames", "10", "--data-dir", (root / "data").string(), "--save-dir",
                   (root / "save").string()}),
              2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("maps/office.json: /props/0/prop: unknown prop \"No such "), std::string::npos) << err;
}
}  // namespace

// The executable's commands as a player or a designer runs them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/App.h"
#include "app/LaunchOptions.h"
#include "app/SaveDump.h"
#include "engine/platform/PrefsStore.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
// Gives each test a temporary folder with its own copy of the shipped assets under data, so a test
// can damage files without touching the source tree or another test. Tests break a file with
// Replace, start a command through Run and compare the exit code and the printed text.
class AppCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = temp.path();
        fs::copy(fs::path(HS_SOURCE_DIR) / "assets", root / "data", fs::copy_options::recursive);
    }

    // Goes through the real option parser and App::Run, and returns the exit code. Only stdout is
    // captured here; a test that needs stderr starts that capture around the call. A caller must
    // not be capturing stdout itself, as gtest allows one such capture at a time.
    int Run(std::vector<std::string> args, std::string* out = nullptr) {
        auto parsed = LaunchOptions::Parse(args);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        testing::internal::CaptureStdout();
        const int code = App::Run(parsed.options, HS_SOURCE_DIR);
        const std::string text = testing::internal::GetCapturedStdout();
        if (out) *out = text;
        return code;
    }
    // Changes the first occurrence only. The ASSERT leaves this helper, not the calling test, but
    // still marks the test as failed, so an edit that no longer matches the shipped data does not
    // go unnoticed.
    void Replace(const fs::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
        // The temporary stream is closed at the end of this statement, so the next command reads
        // the complete file.
        std::ofstream(file) << text;
    }

    TempFolder temp{"hideseek-app"};
    fs::path root;
};

TEST_F(AppCommandsTest, CheckAssetsPassesOnTheShippedDataAndNamesEachProblemOfABrokenCopy) {
    std::string out;
    EXPECT_EQ(Run({"check-assets", "--data-dir", (root / "data").string()}, &out), 0) << out;
    EXPECT_NE(out.find("assets OK"), std::string::npos) << out;

    // Three different kinds of wrong value, each in its own file: text for a number, a fraction
    // for a whole number and a negative size. Each must be reported at its own path, and the count
    // must be exactly three.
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

// Everything in one pass: the maps are checked while the configuration has errors, a map file
// that is missing is named at the entry that refers to it, and hostile files give one line each.
TEST_F(AppCommandsTest, CheckAssetsListsEveryProblemInOnePass) {
    const fs::path data = root / "data";
    Replace(data / "config/game.json", "\"maxOfflineRemindMinute\": 720",
            "\"maxOfflineRemindMinute\": \"soon\"");
    Replace(data / "config/maps.json", "\"mapRef\": \"maps/office\"", "\"mapRef\": \"maps/ofice\"");
    // Puts a second member in front of the first "name", so the object holds the key twice, once
    // as the number 5.
    Replace(data / "maps/house.json", "\"name\"", "\"name\": 5, \"name\"");
    // Arrays nested 100000 deep, about 200 KB of brackets. The check has to stop with an error at
    // some depth, and the size limit at the end shows that the file's text is not echoed.
    std::ofstream(data / "config/names.json")
        << "{\"names\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
    std::string out;
    EXPECT_EQ(Run({"check-assets", "--data-dir", data.string()}, &out), 1);
    // Messages are expected with the full path in forward slashes, hence generic_string().
    const std::string shown = data.generic_string() + "/";
    for (const std::string& line : {
             shown + "config/game.json: /maxOfflineRemindMinute: expected",
             shown + "config/maps.json: /mapConfigs/2/mapRef: no map file " + shown + "maps/ofice.json",
             shown + "maps/house.json: /name: member \"name\" is written twice",
             shown + "config/names.json: /names/0/0/0",
         })
        EXPECT_NE(out.find(line), std::string::npos) << line << "\nin\n" << out;
    EXPECT_LT(out.size(), 20000u) << "one line for the deep file, not its contents";
}

TEST_F(AppCommandsTest, HeadlessRunBootsSavesAndDumpSavePrintsTheRecord) {
    // All the runs below share this folder: the first creates the record, dump-save reads it and
    // the last tries to write it again.
    const std::string save = (root / "save").string();
    EXPECT_EQ(Run({"--headless", "--frames", "600", "--seed", "7", "--data-dir", (root / "data").string(),
                   "--save-dir", save}),
              0);
    std::string out;
    EXPECT_EQ(Run({"dump-save", "--save-dir", save}, &out), 0);
    // Anchored at the start, so nothing may be printed before the record, and "setting" must be
    // its first member.
    EXPECT_TRUE(std::regex_search(out, std::regex("^\\{\"setting\":\\{")));
    EXPECT_NE(out.find("\"level\":1"), std::string::npos);

    EXPECT_EQ(Run({"dump-save", "--save-dir", (root / "empty").string()}, &out), 1) << "no record there yet";
    EXPECT_FALSE(fs::exists(root / "empty" / "prefs.db")) << "dump-save only reads";

    // A run whose saves cannot be written (as on a full disk: no file may grow past 1 KB) fails,
    // saying why, instead of exiting 0 with the session's progress gone.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit full = previous;
    // Only the soft limit is lowered. An unprivileged process cannot raise its hard limit again,
    // so lowering that would make the restore below impossible.
    full.rlim_cur = 1024;
    // By default this signal ends the process when a write passes the limit. When it is ignored,
    // the write fails with an error instead, and that is the case to be tested.
    auto* const oldHandler = signal(SIGXFSZ, SIG_IGN);
    testing::internal::CaptureStderr();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const int code =
        Run({"--headless", "--frames", "60", "--data-dir", (root / "data").string(), "--save-dir", save});
    // The limit and the handler belong to the whole process, so both are put back before anything
    // is checked; otherwise later tests would be unable to write their files.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, oldHandler);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, App::kSaveFailed) << err;
    EXPECT_NE(err.find("hideseek: the game could not be saved: "), std::string::npos) << err;
}

TEST_F(AppCommandsTest, BadDesignerDataStopsTheStart) {
    const std::vector<std::string> play = {"--headless",
                                           "--frames",
                                           "10",
                                           "--data-dir",
                                           (root / "data").string(),
                                           "--save-dir",
                                           (root / "save").string()};
    // Swapping one quote is enough, as JSON strings take only double quotes.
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
TEST_F(AppCommandsTest, DumpSaveSaysWhenTheValueIsNoRecordAndListsEveryKeyWithAll) {
    const fs::path save = root / "save";
    fs::create_directories(save);
    // Calls the printer directly with two string streams, so that stdout and stderr text can be
    // compared exactly and apart from each other.
    auto dump = [&](bool all, std::string& out, std::string& err) {
        std::ostringstream o, e;
        const int code = SaveDump::Print(save, all, o, e);
        out = o.str();
        err = e.str();
        return code;
    };
    std::string out, err;
    {
        // Lives in a block of its own, so the store is gone before dump reads the same folder.
        PrefsStore store(save);
        // A number where the record's text belongs, beside a second key that only the listing of
        // all keys may show.
        store.SetInt("GameData", 5);
        store.SetString("GameData.unreadable.20240501T082030Z", "{\"user\":");
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(dump(false, out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err,
              "hideseek: the value under \"GameData\" is a number (5), not a saved record; --all lists every "
              "key\n");
    EXPECT_EQ(dump(true, out, err), 0);
    // One line per key, with a tab between key and value; the unfinished JSON is printed as it is
    // stored.
    EXPECT_EQ(out, "GameData\t5\nGameData.unreadable.20240501T082030Z\t{\"user\":\n");

    {
        PrefsStore store(save);
        store.SetString("GameData", "not a record");
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(dump(false, out, err), 1);
    EXPECT_EQ(out, "not a record\n") << "the text is still shown";
    EXPECT_EQ(
        err.rfind("hideseek: the text under \"GameData\" is not a saved record ((root): not JSON text", 0),
        0u)
        << err;
}

// Folders that cannot be examined once ended in an uncaught exception (exit 134).
TEST_F(AppCommandsTest, FoldersThatCannotBeExaminedGiveOneLineAndExitTwo) {
    // Two links that point at each other: resolving either fails with an error, which differs from
    // a path that simply does not exist.
    fs::create_symlink(root / "loop2", root / "loop1");
    fs::create_symlink(root / "loop1", root / "loop2");
    const std::string loop = (root / "loop1").string();
    // Common file systems allow 255 bytes in a name, so 300 characters make even a look at the
    // path fail.
    const std::string longName = (root / std::string(300, 'a')).string();
    const std::vector<std::vector<std::string>> runs = {
        {"dump-save", "--save-dir", loop},
        {"dump-save", "--save-dir", longName},
        {"check-assets", "--data-dir", loop},
        {"check-assets", "--data-dir", longName},
        {"--headless", "--frames", "1", "--save-dir", loop + "/x"},
        {"--headless", "--frames", "1", "--data-dir", longName},
    };
    for (const auto& args : runs) {
        testing::internal::CaptureStderr();
        const int code = Run(args);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << ::testing::PrintToString(args);
        // One newline means one message: the error is neither repeated nor followed by further
        // ones.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

}  // namespace

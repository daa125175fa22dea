#include "engine/platform/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = temp.path();
        file = folder / PrefsStore::FileName;
    }
    void TearDown() override { PrefsStore::Close(); }

    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TempFolder temp{"prefs-test"};
    fs::path folder;
    fs::path file;
};

TEST_F(PrefsStoreTest, ValuesRoundTripVerbatimAcrossReopen) {
    // Quotes, SQL text, NULs and non-ASCII must come back byte for byte, as keys and as values.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GameData", R"({"user":{"name":"O'Brien \"the\" hunter"}})"},
        {"it's", "'); DROP TABLE prefs; --"},
        {"名前", "Zoë 🦊 Ñandú"},
        {std::string("nul\0key", 7), std::string("a\0b\0", 4)},
        {"empty", ""},
        {"", "empty key"},
        {"big", std::string(300000, 'q')},
    };
    {
        PrefsStore store(folder);
        ASSERT_TRUE(store.IsOpen()) << store.LastError();
        for (const auto& [key, value] : cases) store.SetString(key, value);
        store.SetInt("level", -17);
        store.SetFloat("revenueAdBanner", 0.125f);
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasPendingChanges());
    }
    PrefsStore store(folder);
    ASSERT_TRUE(store.IsOpen()) << store.LastError();
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(store.HasKey(key));
        EXPECT_EQ(store.GetString(key, "missing"), value) << "key " << key;
    }
    EXPECT_EQ(store.GetInt("level"), -17);
    EXPECT_EQ(store.GetFloat("revenueAdBanner"), 0.125f);
    EXPECT_EQ(store.Keys().size(), cases.size() + 2);

    // A value keeps its kind: reading it as another kind answers the default.
    EXPECT_EQ(store.GetInt("GameData", 5), 5);
    EXPECT_EQ(store.GetString("level", "none"), "none");
    EXPECT_EQ(store.GetFloat("level", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("absent", "dflt"), "dflt");
}

TEST_F(PrefsStoreTest, ChangesAreVisibleAtOnceButReachDiskOnlyOnSave) {
    {
        PrefsStore store(folder);
        store.SetString("GameData", "saved");
        store.SetInt("gone", 1);
        ASSERT_TRUE(store.Save());

        store.SetString("GameData", "unsaved");
        store.SetString("fresh", "unsaved");
        store.DeleteKey("gone");
        EXPECT_EQ(store.GetString("GameData"), "unsaved");
        EXPECT_EQ(store.GetString("fresh"), "unsaved");
        EXPECT_FALSE(store.HasKey("gone"));
    }
    PrefsStore store(folder);
    EXPECT_EQ(store.GetString("GameData"), "saved");
    EXPECT_FALSE(store.HasKey("fresh"));
    EXPECT_EQ(store.GetInt("gone"), 1);
}

TEST_F(PrefsStoreTest, DeletesPersistOnSaveInTheOrderTheyWereMade) {
    {
        PrefsStore store(folder);
        for (const char* key : {"a", "b", "c", "d"}) store.SetString(key, key);
        ASSERT_TRUE(store.Save());

        store.DeleteKey("a");
        store.DeleteKey("b");
        store.SetString("b", "again");  // a set after a delete wins
        store.SetString("e", "e");
        store.DeleteKey("e");  // and a delete after a set
        ASSERT_TRUE(store.Save());
    }
    {
        PrefsStore store(folder);
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"b", "c", "d"}));
        EXPECT_EQ(store.GetString("b"), "again");

        store.DeleteAll();
        store.SetString("after", "kept");  // DeleteAll empties what was there, not what follows
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"after"}));
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store(folder);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"after"}));
}

TEST_F(PrefsStoreTest, AStoreThatCannotOpenSaysWhyAndNeverSaves) {
    std::ofstream(folder / "plain-file") << "x";
    const std::string garbage = "this is the player's old save, not a database, and must survive";
    fs::create_directory(folder / "broken");
    std::ofstream(folder / "broken" / PrefsStore::FileName) << garbage;

    struct Case {
        fs::path folder;
        std::string sqliteMessage;
    };
    const std::vector<Case> cases = {
        {folder / "missing" / "deeper", "unable to open database file"},
        {folder / "plain-file", "unable to open database file"},
        {folder / "broken", "file is not a database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.string());
        LogCapture log;
        PrefsStore store(c.folder);
        EXPECT_FALSE(store.IsOpen());
        const std::string expectedFile = (c.folder / PrefsStore::FileName).string();
        EXPECT_NE(store.LastError().find(expectedFile), std::string::npos) << store.LastError();
        EXPECT_NE(store.LastError().find(c.sqliteMessage), std::string::npos) << store.LastError();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);

        // It still works as a memory-only store, but a save is never reported as done.
        store.SetString("GameData", "x");
        EXPECT_EQ(store.GetString("GameData"), "x");
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.HasPendingChanges());
        EXPECT_NE(store.LastError().find(expectedFile), std::string::npos) << store.LastError();
    }
    EXPECT_EQ(ReadAll(folder / "broken" / PrefsStore::FileName), garbage);
}

TEST_F(PrefsStoreTest, AFailedWriteIsReportedAndKeepsTheChangesPending) {
    PrefsStore store(folder);
    ASSERT_TRUE(store.IsOpen());
    store.SetString("GameData", "v1");
    ASSERT_TRUE(store.Save());

    // SQLite refuses to write to a file unlinked under an open connection: a real write failure.
    fs::remove_all(folder);
    store.SetString("GameData", "v2");
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(file.string())) << store.LastError();
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(store.GetString("GameData"), "v2");
}

TEST_F(PrefsStoreTest, TheProcessWideStoreIsClosedUntilOpened) {
    LogCapture log;
    PrefsStore::Close();
    PrefsStore::Instance().SetString("k", "v");
    EXPECT_FALSE(PrefsStore::Instance().Save());
    EXPECT_TRUE(log.Contains("PrefsStore::Open"));

    ASSERT_TRUE(PrefsStore::Open(folder));
    PrefsStore::Instance().SetString("k", "v2");
    ASSERT_TRUE(PrefsStore::Instance().Save());
    PrefsStore::Close();
    EXPECT_EQ(PrefsStore(folder).GetString("k"), "v2");
}

// A writer killed after part of a large save has reached the file must leave the previous
// values, and a store that opens and writes again.
TEST_F(PrefsStoreTest, AWriterKilledMidSaveLeavesThePreviousValues) {
    {
        PrefsStore store(folder);
        store.SetString("GameData", "old record");
        store.SetInt("level", 3);
        ASSERT_TRUE(store.Save());
    }  // closed before fork: an SQLite connection must not cross into the child
    const auto sizeBefore = fs::file_size(file);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        PrefsStore store(folder);
        if (!store.IsOpen()) _exit(2);
        // ~16 MB: far more than SQLite's page cache, so pages spill into the file before commit.
        const std::string bulk(256 * 1024, 'x');
        for (int i = 0; i < 64; ++i) store.SetString("bulk" + std::to_string(i), bulk);
        store.SetString("GameData", "new record");
        store.SetInt("level", 4);
        store.SetRowWrittenHookForTest([&](int rowsWritten) {
            if (rowsWritten < 48) return;
            const char signal = 'k';
            if (write(ready[1], &signal, 1) != 1) _exit(4);
            for (;;) pause();  // held inside the transaction until the parent kills us
        });
        store.Save();
        _exit(3);
    }
    close(ready[1]);
    char signal = 0;
    const ssize_t got = read(ready[0], &signal, 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(got, 1) << "the writer ended before reaching the hook, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // Otherwise the kill cut nothing that reached the disk and the test would prove nothing.
    EXPECT_TRUE(fs::exists(file.string() + "-journal"));
    EXPECT_GT(fs::file_size(file), sizeBefore);

    {
        PrefsStore store(folder);
        ASSERT_TRUE(store.IsOpen()) << store.LastError();
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"GameData", "level"}));
        EXPECT_EQ(store.GetString("GameData"), "old record");
        EXPECT_EQ(store.GetInt("level"), 3);
        store.SetString("GameData", "after the crash");
        ASSERT_TRUE(store.Save()) << store.LastError();
    }
    EXPECT_EQ(PrefsStore(folder).GetString("GameData"), "after the crash");
}

// A disk that fills during a save: the save fails and says why (SQLite's message, read before
// its statements are gone), the file keeps the previous values, and the next save retries.
TEST_F(PrefsStoreTest, ASaveThatCannotWriteSaysWhyAndTheNextSaveRetries) {
    PrefsStore store(folder);
    store.SetString("GameData", "old record");
    ASSERT_TRUE(store.Save());

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit full = previous;
    full.rlim_cur = fs::file_size(file) + 4096;
    auto* const oldHandler = signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    store.SetString("GameData", std::string(1 << 20, 'x'));
    LogCapture log;
    const bool saved = store.Save();
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(store.LastError().find("not an error"), std::string::npos) << store.LastError();
    EXPECT_NE(store.LastError().find("disk"), std::string::npos) << store.LastError();
    EXPECT_EQ(PrefsStore(folder).GetString("GameData"), "old record");
    ASSERT_TRUE(store.Save()) << store.LastError();
    EXPECT_EQ(PrefsStore(folder).GetString("GameData").size(), size_t{1} << 20);
}

TEST_F(PrefsStoreTest, AFolderInPlaceOfTheJournalIsNamed) {
    {
        PrefsStore store(folder);
        store.SetString("k", "v");
        ASSERT_TRUE(store.Save());
    }
    fs::create_directory(file.string() + "-journal");
    PrefsStore store(folder);
    store.SetString("k", "w");
    LogCapture log;
    EXPECT_FALSE(store.IsOpen() && store.Save());
    EXPECT_NE(store.LastError().find("prefs.db-journal beside it is a folder"), std::string::npos)
        << store.LastError();
}

}  // namespace

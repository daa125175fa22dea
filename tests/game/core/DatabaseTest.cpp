#include "game/core/Database.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/core/GameDataJson.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

class DatabaseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder = temp.path();
        store = std::make_unique<PrefsStore>(folder);
        ASSERT_TRUE(store->IsOpen()) << store->LastError();
        Clock::Set(Clock::TimePoint(duration_cast<system_clock::duration>(
            sys_days(2024y / 5 / 1).time_since_epoch() + 8h + 20min + 30s)));
        Clock::SetLocalOffsetMinutes(120);
    }
    void TearDown() override {
        store.reset();
        Clock::UseSystemClock();
        Clock::UseSystemTimeZone();
        EngineFixture::TearDown();
    }
    // Reopens the store from disk, dropping anything not saved.
    void Reopen() {
        store = std::make_unique<PrefsStore>(folder);
        ASSERT_TRUE(store->IsOpen()) << store->LastError();
    }
    std::vector<std::string> BackupKeys() const {
        std::vector<std::string> keys;
        for (const auto& key : store->Keys())
            if (key.starts_with(Database::unreadableKeyPrefix)) keys.push_back(key);
        return keys;
    }

    TempFolder temp{"database-test"};
    fs::path folder;
    std::unique_ptr<PrefsStore> store;
};

TEST_F(DatabaseTest, SavedRecordComesBackFromDisk) {
    EXPECT_FALSE(Database::LoadData(*store));  // nothing stored yet

    GameData data;
    data.user.level = 7;
    data.user.money = 1234;
    data.user.name = "Zoë";
    data.user.lastDailyRewardClaimTime = *DateTime::Parse("2024-04-30T21:05:00.25+02:00");
    data.user.SetKeyCount(2);
    data.setting.androidPnIndexes[PushNotificationType::RemindComeback] = 42;
    ASSERT_TRUE(Database::SaveData(data, *store));
    EXPECT_FALSE(store->HasPendingChanges());

    Reopen();
    LogCapture log;
    auto loaded = Database::LoadData(*store);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(GameDataJson::Write(*loaded), GameDataJson::Write(data));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(BackupKeys().empty());
}

TEST_F(DatabaseTest, UnreadableTextCountsAsMissingButIsKept) {
    const std::string broken = R"({"user":{"level":31,"money":)";
    store->SetString("GameData", broken);
    ASSERT_TRUE(store->Save());

    LogCapture log;
    EXPECT_FALSE(Database::LoadData(*store));
    const std::string backup = "GameData.unreadable.20240501T082030Z";
    EXPECT_EQ(BackupKeys(), std::vector<std::string>{backup});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("\"" + backup + "\""));

    // The game then saves a fresh record over the main key; the old text survives on disk.
    ASSERT_TRUE(Database::SaveData(GameData(), *store));
    Reopen();
    EXPECT_EQ(store->GetString(backup), broken);
    ASSERT_TRUE(Database::LoadData(*store));

    // A second unreadable text in the same second gets its own key.
    store->SetInt("GameData", 5);
    EXPECT_FALSE(Database::LoadData(*store));
    EXPECT_EQ(BackupKeys(), (std::vector<std::string>{backup, backup + "-2"}));
    EXPECT_EQ(store->GetString(backup + "-2"), "5");
}

TEST_F(DatabaseTest, PartlyWrongRecordLoadsWithDefaultsAndKeepsTheOriginal) {
    const std::string text = R"({"user":{"level":"twelve","money":50}})";
    store->SetString("GameData", text);
    LogCapture log;
    auto loaded = Database::LoadData(*store);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->user.level, 1);
    EXPECT_EQ(loaded->user.money, 50);
    ASSERT_EQ(BackupKeys().size(), 1u);
    EXPECT_EQ(store->GetString(BackupKeys()[0]), text);
    EXPECT_TRUE(log.Contains("/user/level: expected an integer"));
    EXPECT_FALSE(store->HasPendingChanges());  // the copy is already on disk

    // The repaired record went to disk with the copy: the next start reads it clean and makes
    // no second copy of the whole text.
    Reopen();
    log.Clear();
    loaded = Database::LoadData(*store);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->user.money, 50);
    EXPECT_EQ(BackupKeys().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Records the game could not start on, or lost without a backup.
TEST_F(DatabaseTest, HostileRecordsAreKeptUnderABackupAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::string text;
        bool readable;  // a record, with repairs
    };
    const Case cases[] = {
        {"nested 100,000 deep", "[" + std::string(100000, '[') + std::string(100001, ']'), false},
        {"level at the lowest integer", R"({"user":{"level":-2147483648,"money":-5000}})", true},
        {"a NaN volume", R"({"setting":{"soundVolume":"NaN"}})", true},
        {"a number too large for a double", R"({"user":{"money":1e400}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();
        store->SetString("GameData", c.text);
        ASSERT_TRUE(store->Save());
        LogCapture log;
        const auto loaded = Database::LoadData(*store);
        EXPECT_EQ(loaded.has_value(), c.readable);
        ASSERT_EQ(BackupKeys().size(), 1u);
        EXPECT_EQ(store->GetString(BackupKeys()[0]), c.text);
        if (loaded) {
            EXPECT_GE(loaded->user.level, 1);
            EXPECT_GE(loaded->user.money, 0);
            EXPECT_FALSE(std::isnan(loaded->setting.soundVolume));
        }
    }
}

TEST_F(DatabaseTest, ARecordStoredAsA64BitIntegerIsBackedUp) {
    // Written by something else straight into the file: the store cannot hold it as an int.
    store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / PrefsStore::FileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs (key, value) VALUES ('GameData', 12345678901234)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Reopen();
    LogCapture log;
    EXPECT_FALSE(Database::LoadData(*store));
    ASSERT_EQ(BackupKeys().size(), 1u);
    EXPECT_EQ(store->GetString(BackupKeys()[0]), "12345678901234");
}

TEST_F(DatabaseTest, AWarningAboutManyBadEntriesStaysShort) {
    std::string text = R"({"user":{"skinPriceMap":{)";
    for (int i = 0; i < 10000; ++i)
        text += (i ? "," : "") + std::string("\"Nope") + std::to_string(i) + "\":1";
    text += "}}}";
    store->SetString("GameData", text);
    LogCapture log;
    ASSERT_TRUE(Database::LoadData(*store));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_LT(log.lines()[0].text.size(), 2000u);
    EXPECT_TRUE(log.Contains("and 9990 more"));
    EXPECT_EQ(store->GetString(BackupKeys().at(0)), text);
}

// The game's own save of a large record, the writer killed at random moments: the stored record
// is always one whole save (the last one finished, or the one cut off), never a mix of two, and
// it reads back clean, with no backup made.
TEST_F(DatabaseTest, AWriterKilledAtRandomMomentsNeverLosesOrMixesTheRecord) {
    constexpr size_t kNameBytes = size_t{2} << 20;  // a 2 MB record
    auto recordOf = [&](int32_t money) {
        GameData data;
        data.user.money = money;
        data.user.name.assign(kNameBytes, static_cast<char>('a' + money % 26));
        return data;
    };
    ASSERT_TRUE(Database::SaveData(recordOf(0), *store));
    store.reset();  // an SQLite connection must not cross into a child

    std::mt19937 random(20261225);
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            PrefsStore writer(folder);
            if (!writer.IsOpen()) _exit(2);
            for (int32_t save = 1;; ++save) {
                const char starting = 's';
                if (write(progress[1], &starting, 1) != 1) _exit(4);
                if (!Database::SaveData(recordOf(round * 1000 + save), writer)) _exit(3);
            }
        }
        close(progress[1]);
        // Wait for a random save to start, then kill at a random moment inside it or a later one.
        const int saves = std::uniform_int_distribution<int>(1, 3)(random);
        char starting = 0;
        for (int i = 0; i < saves; ++i) ASSERT_EQ(read(progress[0], &starting, 1), 1);
        const int spin = std::uniform_int_distribution<int>(0, 3'000'000)(random);
        volatile int busy = 0;  // a random moment, counted in work rather than in time
        for (int i = 0; i < spin; ++i) busy = i;
        (void)busy;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(progress[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        Reopen();
        LogCapture log;
        const auto loaded = Database::LoadData(*store);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(BackupKeys().empty());
        const int32_t money = loaded->user.money;
        EXPECT_TRUE(money == 0 || money / 1000 < round || money / 1000 == round) << money;
        EXPECT_EQ(loaded->user.name, recordOf(money).user.name) << "a record mixed from two saves";
        store.reset();
    }
    Reopen();
}

}  // namespace

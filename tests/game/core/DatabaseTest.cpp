#include "game/core/Database.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/core/GameDataJson.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

class DatabaseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "database-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        store = std::make_unique<PrefsStore>(folder);
        ASSERT_TRUE(store->IsOpen()) << store->LastError();
        Clock::Set(Clock::TimePoint(duration_cast<system_clock::duration>(
            sys_days(2024y / 5 / 1).time_since_epoch() + 8h + 20min + 30s)));
        Clock::SetLocalOffsetMinutes(120);
    }
    void TearDown() override {
        store.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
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
}

}  // namespace

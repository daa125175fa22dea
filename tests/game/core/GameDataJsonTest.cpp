/*
 * Checks how the saved record becomes JSON text and how such text becomes a record again. The
 * writing tests compare exact text, so member order and number format are part of what they hold
 * fixed. The reading tests look at both halves of the result from GameDataJson::Read: data, which
 * is empty when the text is no record at all, and problems, which names each refused value by its
 * path while the record keeps a default there. The fixture freezes the clock and the local offset
 * first, because a new GameData takes its log-out time from them.
 */
#include "game/core/GameDataJson.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Clock.h"
#include "game/core/RecordEvents.h"
#include "support/EngineFixture.h"

namespace {

using namespace std::chrono;

// 2024-05-01T08:20:30.1234567Z, shown at +02:00.
class GameDataJsonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // 1234567 steps of 100 ns make 0.1234567 s, the seven decimals seen in the written dates.
        // The cast is needed because the sum is counted in nanoseconds, while system_clock may use
        // a coarser unit.
        Clock::Set(Clock::TimePoint(duration_cast<system_clock::duration>(
            sys_days(2024y / 5 / 1).time_since_epoch() + 8h + 20min + 30s + 1234567 * 100ns)));
        // Fixes the local zone whatever the machine uses: 08:20:30 UTC is written as
        // 10:20:30+02:00.
        Clock::SetLocalOffsetMinutes(120);
    }
    // The clock and zone are static state shared by the whole test program, so leaving them set
    // would freeze time for the tests that run afterwards.
    void TearDown() override {
        Clock::UseSystemClock();
        Clock::UseSystemTimeZone();
        EngineFixture::TearDown();
    }
};

TEST_F(GameDataJsonTest, FreshRecordIsWrittenInTheSavedForm) {
    // The adjacent literals join into one line without spaces. A whole float keeps its decimal
    // ("soundVolume":1.0) while an integer does not ("highPerformance":1). lastTimeLogOut holds
    // the frozen present; the other two dates are the minimum date, which is written without an
    // offset.
    const std::string golden =
        R"({"setting":{"androidPnIndexes":{},"enablePn":false,"requestedPn":false,"haptic":true,)"
        R"("soundVolume":1.0,"musicVolume":1.0,"highPerformance":1,"iOsTrackingRequested":false},)"
        R"("user":{"lastTimeLogOut":"2024-05-01T10:20:30.1234567+02:00","level":1,)"
        R"("lastLevelBeingCantHideProp":0,"money":0,"score":0,"name":"","luckyWheelProgress":0,)"
        R"("isConsentUpdated":false,"lastFreeSpinTime":"0001-01-01T00:00:00","dailyRewardClaimedCount":0,)"
        R"("lastDailyRewardClaimTime":"0001-01-01T00:00:00","isFirstTimePlayHunter":true,"freeRoleSelect":true,)"
        R"("freeWinRewardClaimAds":true,"rated":false,"totalScoreOffset":0,"sessionPlayed":0,)"
        R"("skinUnlockedMap":{},"skinPriceMap":{},"currentUnlockProgressHunterSkin":0,)"
        R"("hunterSkinLvRequireMap":{},"hunterSkinUnlockedMap":{},"KeyCount":0,"CurrentSkin":0,)"
        R"("CurrentHunterSkin":0}})";
    EXPECT_EQ(GameDataJson::Write(GameData()), golden);
}

TEST_F(GameDataJsonTest, ValuesAreWrittenByKindAndMapsInTheirOrder) {
    GameData data;
    // An enum used as a map key is written by name, "RemindComeback", while an enum held as a
    // value is written as its number, such as 12 for Skin12 below.
    data.setting.androidPnIndexes[PushNotificationType::RemindComeback] = 7;
    data.setting.soundVolume = 0.f;
    data.setting.musicVolume = 0.5f;
    data.user.name = "O'Brien \"Zo\xC3\xAB\"\n\x01\xFF";  // the stray byte is not UTF-8
    // Skin3 goes in before Default although its value is higher, so the expected text shows that
    // maps keep insertion order instead of sorting by key.
    data.user.skinPriceMap[Skin::Skin3] = 250;
    data.user.skinPriceMap[Skin::Default] = 0;
    data.user.hunterSkinUnlockedMap[HunterSkin::Skin7] = true;
    data.user.currentUnlockProgressHunterSkin = HunterSkin::Skin2;
    // 2 lies within the 0 to 3 that the setter allows, so it is written as given.
    data.user.SetKeyCount(2);
    data.user.SetCurrentSkin(Skin::Skin12);
    data.user.SetCurrentHunterSkin(HunterSkin::Skin5);
    data.user.lastFreeSpinTime = *DateTime::Parse("2024-04-30T23:00:00.1+02:00");

    const std::string text = GameDataJson::Write(data);
    // Each part is searched for on its own, so a failure names the piece that differs. Parts that
    // span several members also pin their order, and the last one, ending in }}, pins the end of
    // the record.
    for (
        const char* part : {
            R"("androidPnIndexes":{"RemindComeback":7})",
            R"("soundVolume":0.0,"musicVolume":0.5,)",
            R"("name":"O'Brien \"Zoë\"\n\u0001�")",
            R"("lastFreeSpinTime":"2024-04-30T23:00:00.1+02:00")",
            R"("skinPriceMap":{"Skin3":250,"Default":0},"currentUnlockProgressHunterSkin":2,)",
            R"("hunterSkinUnlockedMap":{"Skin7":true},"KeyCount":2,"CurrentSkin":12,"CurrentHunterSkin":5}})",
        })
        EXPECT_NE(text.find(part), std::string::npos) << part << "\nin " << text;

    // And the text reads back as the same record.
    auto back = GameDataJson::Read(text);
    ASSERT_TRUE(back.data);
    EXPECT_TRUE(back.problems.empty());
    // Comparing the two texts covers every written member without needing an equality operator on
    // GameData. The stray byte in the name does not come back; its replacement character does, and
    // that is written the same way again.
    EXPECT_EQ(GameDataJson::Write(*back.data), text);
}

TEST_F(GameDataJsonTest, OlderRecordKeepsDefaultsForWhatItLacks) {
    // An early version's record: no settings beyond haptic, few user members, and one member a
    // later version dropped.
    const auto read = GameDataJson::Read(
        R"({"setting":{"haptic":false},"user":{"level":12,"money":340,"oldFeatureFlag":true,)"
        R"("lastDailyRewardClaimTime":"2024-04-30T09:00:00+02:00","skinUnlockedMap":{"Default":true,"Skin2":true}}})");
    ASSERT_TRUE(read.data);
    // An unknown member such as oldFeatureFlag is skipped without a report, and missing members
    // are not reported either. That lets records from other versions load cleanly.
    EXPECT_TRUE(read.problems.empty());
    const GameData& data = *read.data;
    EXPECT_FALSE(data.setting.haptic);
    EXPECT_EQ(data.setting.soundVolume, 1.f);
    EXPECT_EQ(data.setting.highPerformance, 1);
    EXPECT_EQ(data.user.level, 12);
    EXPECT_EQ(data.user.money, 340);
    // Exact equality holds only because the clock stands still between the read and this call.
    EXPECT_EQ(data.user.lastTimeLogOut, DateTime::Now());  // the moment the record was made
    EXPECT_EQ(data.user.lastFreeSpinTime, DateTime::MinValue());
    EXPECT_EQ(data.user.lastDailyRewardClaimTime.ToString(), "2024-04-30T09:00:00+02:00");
    EXPECT_TRUE(data.user.isFirstTimePlayHunter);
    EXPECT_TRUE(data.user.freeRoleSelect);
    // Keys() is compared as a vector, so the order of the entries counts as well as their
    // presence.
    EXPECT_EQ(data.user.skinUnlockedMap.Keys(), (std::vector<Skin>{Skin::Default, Skin::Skin2}));
    EXPECT_TRUE(data.user.skinPriceMap.empty());
    EXPECT_EQ(data.user.CurrentSkin(), Skin::Default);
}

TEST_F(GameDataJsonTest, PropertiesAreReadThroughTheirSetters) {
    int skinUpdates = 0;
    int hunterSkinUpdates = 0;
    auto* hub = RecordEvents::Instance();
    ASSERT_TRUE(hub);
    // Both listeners must be in place before the first Read, because the setters dispatch while
    // the text is being read. Each counter's own address identifies its listener.
    hub->OnSkinUpdate.AddListener(&skinUpdates, [&] { ++skinUpdates; });
    hub->OnHunterSkinUpdate.AddListener(&hunterSkinUpdates, [&] { ++hunterSkinUpdates; });

    struct Case {
        const char* keyCount;
        int32_t expected;
    };
    // The setter clamps to 0 through 3, so 7 becomes 3 and -4 becomes 0. 3.0 is accepted as an
    // integer because it has no fractional part.
    for (const Case& c : {Case{"7", 3}, Case{"-4", 0}, Case{"2", 2}, Case{"3.0", 3}}) {
        const auto read = GameDataJson::Read(std::string(R"({"user":{"KeyCount":)") + c.keyCount +
                                             R"(,"CurrentSkin":4,"CurrentHunterSkin":0}})");
        ASSERT_TRUE(read.data);
        EXPECT_EQ(read.data->user.KeyCount(), c.expected) << c.keyCount;
        EXPECT_EQ(read.data->user.CurrentSkin(), Skin::Skin4);
    }
    // Each load dispatched both events once, the unchanged hunter outfit included.
    EXPECT_EQ(skinUpdates, 4);
    EXPECT_EQ(hunterSkinUpdates, 4);

    // A record without the properties raises nothing.
    ASSERT_TRUE(GameDataJson::Read(R"({"user":{"level":2}})").data);
    EXPECT_EQ(skinUpdates, 4);
}

TEST_F(GameDataJsonTest, WrongMembersKeepTheirDefaultsAndAreReported) {
    // Good and bad members are mixed on purpose. musicVolume is the integer 0, which is valid for
    // a float member. KeyCount is a whole number, but 1e12 does not fit in 32 bits, so it is
    // refused and stays 0 instead of being clamped to 3.
    const auto read = GameDataJson::Read(
        R"({"setting":{"soundVolume":"loud","musicVolume":0},)"
        R"("user":{"level":"twelve","money":50,"CurrentSkin":99,"lastFreeSpinTime":"yesterday",)"
        R"("skinPriceMap":{"Skin1":100,"Skin99":5,"Skin2":"free","3":300},"KeyCount":1e12}})");
    ASSERT_TRUE(read.data);
    const GameData& data = *read.data;
    EXPECT_EQ(data.setting.soundVolume, 1.f);
    EXPECT_EQ(data.setting.musicVolume, 0.f);
    EXPECT_EQ(data.user.level, 1);
    // money follows the refused level in the same object, so one bad member does not stop the rest
    // from being read.
    EXPECT_EQ(data.user.money, 50);
    EXPECT_EQ(data.user.CurrentSkin(), Skin::Default);
    EXPECT_EQ(data.user.KeyCount(), 0);
    EXPECT_EQ(data.user.lastFreeSpinTime, DateTime::MinValue());
    // Good entries stay (a key may also be the member's value); bad ones are left out.
    EXPECT_EQ(data.user.skinPriceMap.Keys(), (std::vector<Skin>{Skin::Skin1, Skin::Skin3}));
    // The whole list is compared, order included. Reports follow the order in which the record is
    // written, not the order of the text: CurrentSkin comes before lastFreeSpinTime in the input
    // but is reported last. Inside a map they follow the text, Skin99 before Skin2. Numbers are
    // printed from the parsed value, so 1e12 shows as 1e+12.
    EXPECT_EQ(read.problems,
              (std::vector<std::string>{
                  "/setting/soundVolume: expected a number in [0, 1], got \"loud\"",
                  "/user/level: expected an integer in [1, 999999], got \"twelve\"",
                  "/user/lastFreeSpinTime: expected a date such as 2024-05-01T10:20:30.1234567+02:00, "
                  "got \"yesterday\"",
                  "/user/skinPriceMap/Skin99: unknown Skin member, got 5",
                  "/user/skinPriceMap/Skin2: expected an integer >= 0, got \"free\"",
                  "/user/KeyCount: expected an integer, got 1e+12",
                  "/user/CurrentSkin: expected a Skin value, got 99",
              }));
}

// What a sane record holds: an edited or corrupted value outside it is repaired to the default
// and reported, the way a member of the wrong kind is.
TEST_F(GameDataJsonTest, ValuesOutsideASaneRecordAreRepairedAndReported) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text holds exactly one bad value, so each expects exactly one report. The upper limits
    // leave room for sums: two values of 999999999 make 1999999998, still below the 32-bit maximum
    // of 2147483647. NaN appears as a string because JSON has no such number, and 1e39 is a valid
    // double that is too large for a float.
    const Case cases[] = {
        {R"({"user":{"level":-2147483648}})",
         "/user/level: expected an integer in [1, 999999], got -2147483648"},
        {R"({"user":{"level":0}})", "/user/level: expected an integer in [1, 999999], got 0"},
        // Sums made from these (the next level, the score with a level's points) would wrap.
        {R"({"user":{"level":2147483647}})",
         "/user/level: expected an integer in [1, 999999], got 2147483647"},
        {R"({"user":{"score":2147483647}})",
         "/user/score: expected an integer in [0, 999999999], got 2147483647"},
        {R"({"user":{"dailyRewardClaimedCount":2147483647}})",
         "/user/dailyRewardClaimedCount: expected an integer in [0, 999999999], got 2147483647"},
        {R"({"user":{"totalScoreOffset":-2147483648}})",
         "/user/totalScoreOffset: expected an integer in [-999999999, 999999999], got -2147483648"},
        {R"({"user":{"money":-5000}})", "/user/money: expected an integer in [0, 999999999], got -5000"},
        {R"({"user":{"money":2147483647}})",
         "/user/money: expected an integer in [0, 999999999], got 2147483647"},
        {R"({"user":{"luckyWheelProgress":11}})",
         "/user/luckyWheelProgress: expected an integer in [0, 10], got 11"},
        {R"({"user":{"skinPriceMap":{"Skin1":-1}}})",
         "/user/skinPriceMap/Skin1: expected an integer >= 0, got -1"},
        {R"({"setting":{"soundVolume":"NaN"}})",
         "/setting/soundVolume: expected a number in [0, 1], got \"NaN\""},
        {R"({"setting":{"musicVolume":1e39}})",
         "/setting/musicVolume: expected a number in [0, 1], got 1e+39"},
        {R"({"setting":{"soundVolume":-0.5}})",
         "/setting/soundVolume: expected a number in [0, 1], got -0.5"},
    };
    // Expected level and money come from a new record instead of literals, so a changed default
    // does not need a change here.
    const GameData fresh;
    for (const Case& c : cases) {
        const auto read = GameDataJson::Read(c.text);
        ASSERT_TRUE(read.data) << c.text;
        // Comparing with a list of one also fails if the same value is reported twice or a second
        // member is blamed.
        EXPECT_EQ(read.problems, std::vector<std::string>{c.problem}) << c.text;
        EXPECT_EQ(read.data->user.level, fresh.user.level) << c.text;
        EXPECT_EQ(read.data->user.money, fresh.user.money) << c.text;
        EXPECT_TRUE(read.data->user.skinPriceMap.Keys().empty()) << c.text;
        EXPECT_EQ(read.data->setting.soundVolume, 1.f) << c.text;
        EXPECT_EQ(read.data->setting.musicVolume, 1.f) << c.text;
    }
}

TEST_F(GameDataJsonTest, HostileTextIsRefusedWithWhereAndWhy) {
    // 100,000 nested arrays: describing or walking them once recursed off the stack at every start.
    const std::string deep = R"({"user":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    auto read = GameDataJson::Read(deep);
    EXPECT_FALSE(read.data);
    // The brackets are balanced, so this is well-formed JSON that is refused for its depth alone.
    // The whole text is rejected at the root instead of falling back to a default user part.
    EXPECT_EQ(read.problems,
              std::vector<std::string>{"(root): not a record: nested deeper than 64 arrays and objects"});

    // 1e400 is beyond the range of a double, about 1.8e308, so the text as a whole fails. The 1e39
    // in the test above still parses and costs only its own member.
    read = GameDataJson::Read("{\"user\":\n  {\"money\": 1e400}}");
    EXPECT_FALSE(read.data);
    ASSERT_EQ(read.problems.size(), 1u);
    // Only the offending number has to appear in the message; the rest of its wording is left
    // open.
    EXPECT_NE(read.problems[0].find("1e400"), std::string::npos) << read.problems[0];

    read = GameDataJson::Read("{\"user\":\n  {\"money\": 5,}}");
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].rfind("(root): not JSON text at line 2, column 15: ", 0), 0u)
        << read.problems[0];
}

TEST_F(GameDataJsonTest, TextThatIsNoRecordCannotBeRead) {
    // The first two are not complete JSON. The other three are valid JSON whose root is an array,
    // a string or null, and a record has to be an object.
    for (const char* text : {"", "{\"user\":", "[1,2]", "\"GameData\"", "null"}) {
        const auto read = GameDataJson::Read(text);
        EXPECT_FALSE(read.data) << text;
        // Text that cannot be read gives a single report and no data, even when it is empty.
        EXPECT_EQ(read.problems.size(), 1u) << text;
    }
    // A part that is not an object leaves that part at its defaults, and says so.
    const auto read = GameDataJson::Read(R"({"setting":{"haptic":false},"user":7})");
    // Unlike a wrong root, a wrong part still yields a record: setting is read as usual, and the
    // number in place of user costs one report.
    ASSERT_TRUE(read.data);
    EXPECT_FALSE(read.data->setting.haptic);
    EXPECT_EQ(read.problems, std::vector<std::string>{"/user: expected an object, got 7"});
}

}  // namespace

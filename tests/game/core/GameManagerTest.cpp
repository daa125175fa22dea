// Start-up, level flow, money, graphics settings and the save points of the game manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/ModelLibrary.h"
#include "engine/ui/UiQuery.h"
#include "game/core/ConfigManager.h"
#include "game/core/CoreEvents.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/core/MapConfig.h"
#include "game/core/RecordEvents.h"
#include "game/match/MapTemplate.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/PopupMessage.h"
#include "sdk/MediationSdk.h"
#include "support/GameFixture.h"

namespace {
// One row of the mode rule: a level, the length of its map's run, and the number of levels in the
// runs before it. The run covers totalPrevMapLv + 1 up to totalPrevMapLv + interval.
struct ModeCase {
    int level, interval, totalPrevMapLv;
    GameMode expected;
};

// A level ends its run when it equals totalPrevMapLv + interval: 3 + 5 = 8 gives Collect, while 7
// stays Normal. The last two rows have runs of one level: 4 + 1 = 5 is Collect, but 0 + 1 = 1
// stays Normal because of the exception.
TEST(GameManagerModeRule, LastLevelOfEachMapRunIsCollectExceptLevelOne) {
    // Intervals 3, 5, 5, with the catalogue going on from its second map after the last.
    const ModeCase cases[] = {
        {1, 3, 0, GameMode::Normal},    {2, 3, 0, GameMode::Normal},   {3, 3, 0, GameMode::Collect},
        {4, 5, 3, GameMode::Normal},    {7, 5, 3, GameMode::Normal},   {8, 5, 3, GameMode::Collect},
        {9, 5, 8, GameMode::Normal},    {13, 5, 8, GameMode::Collect}, {14, 5, 13, GameMode::Normal},
        {18, 5, 13, GameMode::Collect}, {5, 1, 4, GameMode::Collect},  {1, 1, 0, GameMode::Normal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameManager::ModeOfLevel(c.level, c.interval, c.totalPrevMapLv), c.expected)
            << "level " << c.level << " interval " << c.interval << " after " << c.totalPrevMapLv;
}

// Adds a record of the game manager's call-outs to the game fixture, so that a test can wait for
// one of them or compare the whole sequence.
class GameManagerTest : public GameFixture {
protected:
    // Link names in call order. It stays empty until TraceCallOuts runs, and a test clears it
    // before waiting for a name that has already come up.
    std::vector<std::string> calls;

    // Records the game manager's call-outs by link name, connected or not.
    void TraceCallOuts() {
        // Has to be set before Boot for the call-outs of the start-up to be recorded.
        Links().trace.onCall = [this](std::string_view link) {
            // The questions asked every loading frame are not the game manager's.
            if (link != "remoteAdsSwitch" && link != "firstAppOpenAdShown") calls.emplace_back(link);
        };
    }
    GameManager* Gm() { return Singleton<GameManager>::Instance().get(); }
    // Looks through everything since the last clear, so an old entry satisfies a wait at once.
    bool Called(const std::string& what) {
        return std::find(calls.begin(), calls.end(), what) != calls.end();
    }
};

TEST_F(GameManagerTest, FirstLaunchSavesADefaultRecordAndHandsOverToTheClassicMatch) {
    TraceCallOuts();
    // Read before Boot, because the start-up itself writes this key.
    EXPECT_FALSE(PrefsStore::Instance().HasKey("GameData"));
    Boot();
    EXPECT_TRUE(PrefsStore::Instance().HasKey("GameData")) << "a fresh record is saved at once";
    EXPECT_TRUE(Gm()->gameInited);
    // Permission granted at once by the stand-in, so the comeback reminder is set up at once.
    EXPECT_EQ(calls, (std::vector<std::string>{"requestNotificationPermission", "cancelNotification",
                                               "scheduleNotification", "initGui", "startAdQuality"}));

    // Boot alone gets no further than startAdQuality. The scene load, the map and the start of the
    // match need the frames that run here.
    ASSERT_TRUE(RunUntil([&] { return Called("initGameController"); }, 600));
    EXPECT_EQ(Gm()->currentGameMode, GameMode::Normal);
    EXPECT_EQ(Gm()->currentMapConfig->mapRef, "maps/tutorial");
    EXPECT_TRUE(Gm()->IsMapLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), static_cast<int>(SceneIndex::Gameplay));
    // Compares the list from its beginning, so an extra, missing or reordered call-out fails as
    // well: the services come before loadScene, and the ad manager before the game controller.
    EXPECT_EQ(calls, (std::vector<std::string>{"requestNotificationPermission", "cancelNotification",
                                               "scheduleNotification", "initGui", "startAdQuality",
                                               "initServices", "initAppOpenAds", "loadScene", "initAdManager",
                                               "initGameController", "playMusic"}));
    ASSERT_TRUE(AudioAssistant::Instance());
    EXPECT_EQ(AudioAssistant::Instance()->currentTrack, "Background");
    EXPECT_TRUE(Singleton<GameManager>::Instance()) << "the manager survives the scene load";
}

// The creation's last steps: the online gift counts from the game time of the creation, and the
// ad-quality module starts with the build's app key.
TEST_F(GameManagerTest, CreationStartsTheOnlineGiftClockAndTheAdQualityModule) {
    const auto settingsFile = dataFolder / "config" / "build_settings.json";
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(settingsFile));
    settings["androidAppKey"] = "app-key-7";
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before Boot.
    std::ofstream(settingsFile) << settings.dump(2);
    RunFor(3.f);  // the game clock runs before the start-up scene is built
    const float created = Time::time();
    // With a clock still near zero, a gift time that was simply left at zero could pass the
    // comparison below.
    ASSERT_GT(created, 2.f);
    ASSERT_TRUE(MediationSdk::Get());
    // The module already exists but is not started, so the check after Boot shows that the boot
    // starts it.
    EXPECT_FALSE(MediationSdk::Get()->adQualityStarted());
    Boot();
    ASSERT_TRUE(Gm());
    EXPECT_FLOAT_EQ(Gm()->lastClaimOnlineGiftTime, created);
    EXPECT_TRUE(MediationSdk::Get()->adQualityStarted());
    EXPECT_EQ(MediationSdk::Get()->adQualityAppKey(), "app-key-7");
}

TEST_F(GameManagerTest, ASavedCollectLevelLoadsTheCollectScene) {
    GameData saved;
    saved.user.level = 3;  // the last level of the first map's run
    // Stored before Boot, so that the start-up finds this record instead of making a fresh one.
    ASSERT_TRUE(Database::SaveData(saved));
    TraceCallOuts();
    Boot();
    // A collect level starts its match through its own link, not through initGameController.
    ASSERT_TRUE(RunUntil([&] { return Called("initCollectGameController"); }, 600));
    EXPECT_EQ(Gm()->currentGameMode, GameMode::Collect);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), static_cast<int>(SceneIndex::GameplayCollect));
}

TEST_F(GameManagerTest, AMapThatFailsToLoadIsReportedWithARetry) {
    TraceCallOuts();
    Boot();
    // A template gone before level 1 asks for it: the load fails as a broken asset would.
    MapConfig& level1 = *Singleton<ConfigManager>::Instance()->gameCfg.mapCfgGroup.mapConfigs.front();
    level1.SetTemplate(nullptr);
    ASSERT_TRUE(RunUntil([&] { return Called("showMapLoadFailed"); }, 60));
    ASSERT_TRUE(RunUntil([] { return PopupMessage::Instance() != nullptr; }, 60));
    const std::optional<std::string> message = UiQuery::TextOf("PopupMessage/Message");
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("maps/tutorial"), std::string::npos) << *message;
    // That something does not happen can only be checked after some frames in which it could have
    // happened.
    Step(30);
    EXPECT_FALSE(Called("initGameController")) << "the match never starts on a missing map";

    // Empty map data is enough for the retry. Pressing the button asks for the map again, and the
    // config needs nothing but its template to recover from the failed load.
    level1.SetTemplate(std::make_shared<const MapTemplate>(std::make_shared<const MapData>(),
                                                           std::make_shared<ModelLibrary>(dataFolder)));
    EXPECT_TRUE(UiQuery::Press("PopupMessage/Button"));
    EXPECT_TRUE(RunUntil([&] { return Called("initGameController"); }, 600));
}

TEST_F(GameManagerTest, AMapAskedForTwiceDuringItsLoadFailsWithOnePopup) {
    TraceCallOuts();
    Boot();
    MapConfig& level1 = *Singleton<ConfigManager>::Instance()->gameCfg.mapCfgGroup.mapConfigs.front();
    level1.SetTemplate(nullptr);
    ASSERT_TRUE(RunUntil([&] { return Called("showMapLoadFailed"); }, 60));
    // Forgets the failure of level 1, so the count at the end covers only the two requests below.
    calls.clear();
    // Levels 2 and 3 lie in the first map's run of three levels, so both requests end at the
    // config that has no template.
    Gm()->LoadMap(2);
    Gm()->LoadMap(3);  // the same map, asked for again while it is on its way
    ASSERT_TRUE(RunUntil([&] { return Called("showMapLoadFailed"); }, 60));
    // Gives a second failure time to show up before the count.
    Step(30);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "showMapLoadFailed"), 1);
}

TEST_F(GameManagerTest, SpendMoneyAtAndBelowTheBalance) {
    Boot();
    std::vector<std::pair<bool, int>> seen;  // result and the balance a listener sees
    // Reads the balance inside the call, which proves that the money has changed before the event
    // goes out.
    struct Listener {
        std::vector<std::pair<bool, int>>* seen;
        GameManager* gm;
        void OnMoney(bool ok) { seen->push_back({ok, gm->data.user.money}); }
    } listener{&seen, Gm()};
    RecordEvents::Instance()->OnMoneyChange.AddListener(&listener, &Listener::OnMoney);

    Gm()->AddMoney(50);
    EXPECT_TRUE(Gm()->SpendMoney(50));
    EXPECT_EQ(Gm()->data.user.money, 0);
    Gm()->AddMoney(49);
    // One short of the price: the balance stays at 49, and listeners are still told, with false.
    EXPECT_FALSE(Gm()->SpendMoney(50));
    EXPECT_EQ(Gm()->data.user.money, 49);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{true, 50}, {true, 0}, {true, 49}, {false, 49}}));
    // The listener lives on this test's stack, so it has to leave the event before the test
    // returns.
    RecordEvents::Instance()->OnMoneyChange.RemoveListener(&listener, &Listener::OnMoney);
}

// An edited record at the edge of the integers: money and level saturate instead of overflowing.
TEST_F(GameManagerTest, MoneyAndLevelSaturateAtTheLargestInteger) {
    Boot();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    Gm()->data.user.money = kMax - 10;
    // kMax - 10 + 1000 would pass the limit by 990. The later call adds kMax to a balance that is
    // already full, the largest sum two such values can give.
    Gm()->AddMoney(1000);
    EXPECT_EQ(Gm()->data.user.money, kMax);
    Gm()->AddMoney(kMax);
    EXPECT_EQ(Gm()->data.user.money, kMax);
    Gm()->data.user.level = kMax;
    // Skip raises the level by one, which has no room left here.
    Gm()->Skip();
    EXPECT_EQ(Gm()->data.user.level, kMax);
}

TEST_F(GameManagerTest, ResolutionIsReducedOnceAndTheFrameRateFollowsTheSetting) {
    // A native size and the size expected after the reduction to 80 percent: 1080 gives 864 and
    // 2340 gives 1872. 1081 gives 864.8 and has to come out as 865, so the fraction is not just
    // cut off.
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    for (const Case c : {Case{1080, 2340, 864, 1872}, Case{1081, 2340, 865, 1872}}) {
        SCOPED_TRACE(c.width);
        // The resize happens once per start, so each case needs a fresh engine. SetUp also leaves
        // the fixture whole for the TearDown that the framework runs at the end.
        TearDown();
        SetUp();
        Screen::SetNativeSize(c.width, c.height);
        Boot();
        Step();  // the first frame dispatches OnUpdateSetting
        // Counted after the first dispatch, so any later resize shows up as a difference.
        const int changes = Screen::resolutionChanges();
        CoreEvents::Instance()->OnUpdateSetting.Dispatch();
        EXPECT_EQ(Screen::resolutionChanges(), changes) << "only the first dispatch resizes";
        EXPECT_EQ(Screen::width(), c.expectedWidth);
        EXPECT_EQ(Screen::height(), c.expectedHeight);
        EXPECT_EQ(Application::targetFrameRate(), 60);
        // Only the frame rate follows the changed setting, down from 60 to 30.
        Gm()->data.setting.highPerformance = 0;
        CoreEvents::Instance()->OnUpdateSetting.Dispatch();
        EXPECT_EQ(Application::targetFrameRate(), 30);
    }
    // The loop ends with a width of 1081, so the 1080 by 2340 size is put back.
    Screen::SetNativeSize(1080, 2340);
}

TEST_F(GameManagerTest, FocusLossPauseAndQuitStampTheLogOutTimeAndSave) {
    Boot();
    Step();
    const auto start = std::chrono::system_clock::from_time_t(1'800'000'000);
    // A fixed clock lets the stored log-out time be compared exactly.
    Clock::Set(start);
    struct Moment {
        const char* what;
        std::function<void()> raise;
    };
    // Each moment gets its own minute and its own money: 101, 102 and 103. One that did not save
    // would leave the values of the moment before it in the store and fail.
    int minute = 0;
    for (const Moment& m : {Moment{"focus", [&] { engine->NotifyFocus(false); }},
                            Moment{"pause", [&] { engine->NotifyPause(true); }},
                            Moment{"quit", [&] { engine->NotifyQuit(); }}}) {
        SCOPED_TRACE(m.what);
        Clock::Advance(std::chrono::minutes(1));
        ++minute;
        Gm()->data.user.money = 100 + minute;  // in memory only until a save point
        m.raise();
        auto stored = Database::LoadData();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->user.money, 100 + minute);
        EXPECT_EQ(stored->user.lastTimeLogOut, DateTime::FromUtc(start + std::chrono::minutes(minute)));
    }
    // Undoes Clock::Set, so that the fixed time does not stay in force after this test.
    Clock::UseSystemClock();
}

TEST_F(GameManagerTest, AFailedSaveTellsThePlayerAndTheNextSavePointRetries) {
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Gm() && Gm()->gameInited; }, 600));
    PrefsStore::Close();  // every save now fails, as on a full disk
    LogCapture log;
    Gm()->data.user.money = 77;
    engine->NotifyPause(true);
    EXPECT_TRUE(Gm()->IsSaveFailing());
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopupMessage::Instance()); }, 600));
    EXPECT_NE(PopupMessage::Instance()->message->text().find("could not be saved"), std::string::npos);

    // The store is open again, and a different save point from the one that failed writes the
    // money still held in memory and clears the failing state.
    ASSERT_TRUE(PrefsStore::Open(saveFolder));
    engine->NotifyFocus(false);
    EXPECT_FALSE(Gm()->IsSaveFailing());
    auto stored = Database::LoadData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->user.money, 77);
}

TEST_F(GameManagerTest, SkipAdvancesTheLevelAndLoadsItsMap) {
    TraceCallOuts();
    Boot();
    ASSERT_TRUE(RunUntil([&] { return Called("initGameController"); }, 600));
    // initGameController is already listed from level 1. Without the clear, the wait below would
    // end before level 2 has loaded.
    calls.clear();
    Gm()->Skip();
    EXPECT_EQ(Gm()->data.user.level, 2);
    ASSERT_TRUE(RunUntil([&] { return Called("initGameController"); }, 600));
    EXPECT_EQ(Gm()->currentMapConfig->mapRef, "maps/tutorial") << "level 2 is still on the first map";
}
}  // namespace

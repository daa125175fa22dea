// The small popups on the booted game: settings that save and apply at once, the rating request,
// the self-closing messages, the interstitial notice, the consent question and the new map.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Application.h"
#include "game/core/ConfigManager.h"
#include "game/core/Database.h"
#include "game/core/GameConst.h"
#include "game/core/GameManager.h"
#include "game/core/MapConfig.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupConsent.h"
#include "game/ui/PopupInterAdsNotif.h"
#include "game/ui/PopupNewMap.h"
#include "game/ui/PopupNoInternet.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/PopupRate.h"
#include "game/ui/PopupSetting.h"
#include "sdk/MediationSdk.h"
#include "support/ServicesFixture.h"

namespace {
// Opens popups on a booted game, presses their controls by path and checks the live data, the
// saved record, the logged events and the addresses that would have been opened. The URL opener is
// replaced for the length of a test, so store addresses land in opened. Fixture tests call
// BootToFirstLevel before touching a popup; whatever the start is to find in the saved record has
// to be written before that. Popups are reached through their static Show and Instance, and a null
// Instance means closed.
class SmallPopupsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        opened.clear();
        Application::SetUrlOpener([](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        // The opener is set through a static call and would otherwise stay in place after this
        // test.
        Application::SetUrlOpener(nullptr);
        ServicesFixture::TearDown();
    }
    // Booted, with the first level's loading overlay gone (it would cover the popups).
    void BootToFirstLevel() {
        BootServices();
        // Fatal assertions return from the function they are in, so this helper must return void,
        // and a timeout here ends the helper, not the calling test.
        ASSERT_TRUE(RunUntil([] { return !Singleton<GUIManager>::Instance()->IsLoadingShown(); }, 1200));
    }
    GameData& Data() { return Singleton<GameManager>::Instance()->data; }
    static bool Showing(const UIPanel* panel) { return panel && panel->gameObject()->activeInHierarchy(); }
    std::vector<SdkStore::EventRow> RateEvents() {
        return SdkRuntime::Get()->store().Events("hideseek_RateAction");
    }

    // Static, so the opener reaches it without capturing the fixture; it outlives each test, which
    // is why SetUp clears it.
    static inline std::vector<std::string> opened;
};

TEST_F(SmallPopupsTest, SettingsSwitchesSaveAndApplyAtOnce) {
    BootToFirstLevel();
    auto audio = AudioAssistant::Instance();
    ASSERT_TRUE(audio);
    Data().setting.soundVolume = 0.4f;  // set elsewhere: any volume above 0 counts as on
    Data().setting.musicVolume = 0.4f;
    PopupSetting::Show();
    Step();
    EXPECT_TRUE(UiQuery::IsVisible("PopupSetting/Sound/On"));

    struct Case {
        const char* control;
        float sound, music;
        const char* face;  // the switch's face that shows after the press
    };
    // The order matters, since each press starts from the state the last one left. From 0.4 the
    // first press gives 0 and the second gives 1, not 0.4 again, while the music stays at 0.4
    // until its own switch is pressed.
    for (const Case& c : {Case{"PopupSetting/Sound", 0.f, 0.4f, "PopupSetting/Sound/Off"},
                          Case{"PopupSetting/Sound", 1.f, 0.4f, "PopupSetting/Sound/On"},
                          Case{"PopupSetting/Music", 1.f, 0.f, "PopupSetting/Music/Off"},
                          Case{"PopupSetting/Music", 1.f, 1.f, "PopupSetting/Music/On"}}) {
        SCOPED_TRACE(std::string(c.control) + " to " + std::to_string(c.sound) + "/" +
                     std::to_string(c.music));
        ASSERT_TRUE(Press(c.control));
        EXPECT_EQ(Data().setting.soundVolume, c.sound);
        EXPECT_EQ(Data().setting.musicVolume, c.music);
        auto saved = Database::LoadData();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->setting.soundVolume, c.sound) << "saved with the press";
        EXPECT_EQ(saved->setting.musicVolume, c.music);
        // Only silence is compared, so the check holds at whatever volume an enabled source plays.
        EXPECT_EQ(audio->sfx->volume() == 0.f, c.sound == 0.f) << "applied with the press";
        EXPECT_EQ(audio->music->volume() == 0.f, c.music == 0.f);
        EXPECT_TRUE(UiQuery::IsVisible(c.face));
    }

    const bool haptic = Data().setting.haptic;
    ASSERT_TRUE(Press("PopupSetting/Vibrate"));
    EXPECT_EQ(Data().setting.haptic, !haptic);
    EXPECT_EQ(Database::LoadData()->setting.haptic, !haptic);
    EXPECT_TRUE(UiQuery::IsVisible(haptic ? "PopupSetting/Vibrate/Off" : "PopupSetting/Vibrate/On"));
}

TEST_F(SmallPopupsTest, RatingOpensTheStoreFromFourStarsAndThanksBelow) {
    BootToFirstLevel();
    struct Case {
        int stars;
        bool store;
    };
    for (const Case& c : {Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars");
        opened.clear();
        // Both rounds share one boot, so what the first left behind must not let the second pass.
        Data().user.rated = false;
        PopupRate::Show();
        Step();
        EXPECT_EQ(PopupRate::Instance()->starCount(), 5) << "five stars when it opens";
        ASSERT_TRUE(Press("PopupRate/Star" + std::to_string(c.stars)));
        EXPECT_TRUE(Press("PopupRate/Rate"));
        Step();
        EXPECT_TRUE(Data().user.rated);
        EXPECT_TRUE(Database::LoadData()->user.rated) << "saved";
        if (c.store) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.tavrin.hideseek");
            EXPECT_FALSE(PopupNotification::Instance());
        } else {
            EXPECT_TRUE(opened.empty());
            ASSERT_TRUE(Showing(PopupNotification::Instance().get()));
            EXPECT_EQ(PopupNotification::Instance()->txtMessage->text(), GameConst::FeedbackThanks);
            // The wait also clears the way for the four-star round, which expects no notification
            // at all.
            RunFor(PopupRate::kThanksSeconds + 0.5f);
            EXPECT_FALSE(Showing(PopupNotification::Instance().get())) << "the thanks go by themselves";
        }
    }
    RunFor(0.5f);
    auto events = RateEvents();
    // One row per press of Rate: a rating below four stars is logged too, so the two rounds give
    // two.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].params, R"({"value":"Yes"})");
}

TEST_F(SmallPopupsTest, CancellingTheRatingLogsNoAndStillEndsTheRequests) {
    BootToFirstLevel();
    PopupRate::Show();
    Step();
    ASSERT_TRUE(Press("PopupRate/Cancel"));
    EXPECT_TRUE(Data().user.rated);
    EXPECT_TRUE(opened.empty());
    RunFor(0.5f);
    auto events = RateEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].params, R"({"value":"No"})");
}

TEST(PopupRateAddress, OnlyAPackageIdMakesAStoreAddress) {
    EXPECT_EQ(PopupRate::StorePageAddress("com.tavrin.hide_seek2"),
              "https://play.google.com/store/apps/details?id=com.tavrin.hide_seek2");
    // An id needs two or more parts joined by dots, each starting with a letter. The first entries
    // break that rule; the later ones carry characters such as / & ? # that would alter the
    // address built from the id.
    for (const char* bad : {"", "com", "com.", ".com.x", "com..x", "1com.x", "com.1x", "com.x/y",
                            "com.x&id=y", "com.x y", "com.x?", "com.x#top"})
        EXPECT_FALSE(PopupRate::StorePageAddress(bad)) << bad;
}

TEST_F(SmallPopupsTest, TheInterstitialNoticeCountsDownAndRunsItsCallbackOnce) {
    BootToFirstLevel();
    struct Case {
        int delay;
        std::vector<std::string> shown;  // one a second from the start
    };
    // A delay of 2 shows 2, 1 and 0 for one second each, so the callback is due at 3 s; a delay of
    // 0 still shows its 0 for a second.
    for (const Case& c : {Case{0, {"Ads in 0s"}}, Case{2, {"Ads in 2s", "Ads in 1s", "Ads in 0s"}}}) {
        SCOPED_TRACE("delay " + std::to_string(c.delay));
        int calls = 0;
        PopupInterAdsNotif::Show([&calls] { ++calls; }, c.delay);
        for (const std::string& text : c.shown) {
            // Half a second in is the middle of each text's second, away from the change.
            RunFor(0.5f);
            ASSERT_TRUE(PopupInterAdsNotif::Instance());
            EXPECT_EQ(PopupInterAdsNotif::Instance()->timer->text(), text);
            EXPECT_EQ(calls, 0);
            RunFor(0.5f);
        }
        RunFor(0.1f);
        EXPECT_EQ(calls, 1) << "one second after the 0";
        EXPECT_FALSE(PopupInterAdsNotif::Instance());
        RunFor(2.f);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(SmallPopupsTest, MessagesCloseThemselvesInGameTime) {
    BootToFirstLevel();
    PopupNoInternet::Show();
    PopupNotification::Show("You don't have enough money!", 2.f);
    RunFor(1.9f);
    EXPECT_TRUE(Showing(PopupNoInternet::Instance().get()));
    EXPECT_TRUE(Showing(PopupNotification::Instance().get()));
    // Now at 1.9 s. The first message would have ended at 2 s, yet at 3.4 s the popup still shows,
    // because the new one runs to 3.9 s; the no-internet popup ended at 3 s. At 4.4 s both are
    // gone.
    PopupNotification::Show("again", 2.f);  // a new message starts its own time
    RunFor(1.5f);
    EXPECT_TRUE(Showing(PopupNotification::Instance().get()));
    EXPECT_FALSE(PopupNoInternet::Instance()) << "closed after 3 s";
    RunFor(1.f);
    EXPECT_FALSE(PopupNotification::Instance());
}

TEST_F(SmallPopupsTest, TheNewMapShowsTheMapsNameAndPicture) {
    BootToFirstLevel();
    const auto& maps = Singleton<ConfigManager>::Instance()->gameCfg.mapCfgGroup.mapConfigs;
    ASSERT_GE(maps.size(), 2u);
    // With the second map, a popup that always showed the first one would fail.
    PopupNewMap::Show(*maps[1]);
    Step();
    EXPECT_EQ(UiQuery::TextOf("PopupNewMap/MapName"), maps[1]->mapName);
    EXPECT_EQ(PopupNewMap::Instance()->mapIcon->sprite(), maps[1]->mapPreview);
    ASSERT_TRUE(Press("PopupNewMap/Close"));
    EXPECT_FALSE(PopupNewMap::Instance());
}

TEST_F(SmallPopupsTest, ConsentIsAskedAtFirstStartAndNeverOnceAnswered) {
    BootToFirstLevel();
    ASSERT_TRUE(Showing(PopupConsent::Instance().get())) << "asked at the first start";
    EXPECT_EQ(UiQuery::TextOf("PopupConsent/Title"), "Thanks for playing\n\"Hide and Seek: Prop Party\"");
    // Declining counts as an answer: the flag is set although consent is false, and the flag is
    // what keeps the question from coming back.
    ASSERT_TRUE(Press("PopupConsent/Decline"));
    EXPECT_TRUE(Data().user.isConsentUpdated);
    EXPECT_EQ(MediationSdk::Get()->consent(), false);
    PopupConsent::ShowIfNotAnswered();
    EXPECT_FALSE(PopupConsent::Instance()) << "answered once is enough";
}

TEST_F(SmallPopupsTest, ConsentIsNotAskedWhenTheSavedRecordHasTheAnswer) {
    GameData answered;
    answered.user.isConsentUpdated = true;
    // Saved before the boot, because the start goes by this record when it decides whether to ask.
    ASSERT_TRUE(Database::SaveData(answered));
    BootToFirstLevel();
    EXPECT_FALSE(PopupConsent::Instance());
}
}  // namespace

// A level's screens played through their buttons (the same hit test a finger goes through): the
// first launch's tutorial level, the role choice with its free first pick and the ad marks after
// it, refusing a role, the hiding countdown and the reported hide time, the rate request of
// level 3 and the idle interstitial of an untouched main screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/characters/Player.h"
#include "game/characters/PropToggle.h"
#include "game/core/ConfigManager.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/core/PropConfig.h"
#include "game/core/RecordEvents.h"
#include "game/match/GameController.h"
#include "game/match/MatchScreens.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PlayScreen.h"
#include "game/ui/PopupInterAdsNotif.h"
#include "game/ui/PopupRate.h"
#include "game/ui/PropSelect.h"
#include "game/ui/RoleSelectedScreen.h"
#include "game/ui/SelectRoleScreen.h"
#include "game/ui/Timer.h"
#include "sdk/MediationSdk.h"
#include "support/ServicesFixture.h"

namespace {
class LevelFlowScenarioTest : public ServicesFixture {
protected:
    // A returning player at `level` (consent answered), booted to the main screen.
    void BootAt(int level, bool rated = false) {
        GameData data;
        data.user.level = level;
        data.user.isConsentUpdated = true;
        data.user.rated = rated;
        ASSERT_TRUE(Database::SaveData(data));
        BootServices();
        ASSERT_TRUE(ToMainScreen());
    }
    // The game started again on a record of the test's own (written once the old game has saved
    // its own on quitting).
    void RebootAt(int level, bool rated = false) {
        EngineFixture::TearDown();
        GameData data;
        data.user.level = level;
        data.user.isConsentUpdated = true;
        data.user.rated = rated;
        ASSERT_TRUE(Database::SaveData(data));
        EngineFixture::SetUp();
        App::AddWorldSystems(*engine, dataFolder, false);
        input = engine->GetSystem<InputSystem>();
        engine->GetSystem<UiSystem>()->SetScreenSize({1080.f, 1920.f});
        BootServices();
        ASSERT_TRUE(ToMainScreen());
    }
    bool ToMainScreen() {
        return RunUntil([] { return UiQuery::IsVisible("MainScreen/Play"); }, 60 * 20);
    }
    bool ToRoleScreen() {
        return Press("MainScreen/Play") &&
               RunUntil([] { return UiQuery::IsVisible("SelectRoleScreen/Prop1"); }, 60 * 10);
    }
    bool ToPlayScreen() {
        return RunUntil([] { return PlayScreen::Instance() && UiQuery::IsVisible("PlayScreen/Joystick"); },
                        60 * 15);
    }
    // The same level again from its main screen, as a retry does.
    bool Replay() {
        Gm()->LoadLevel(Gm()->data.user.level, true, {});
        return RunUntil([] { return !UiQuery::IsVisible("MainScreen/Play"); }, 60) && ToMainScreen();
    }

    // The price of the cheapest outfit sold for coins (none is owned at the start).
    static int PopupShopCheapestPrice() {
        int cheapest = INT_MAX;
        const auto& skins = Singleton<ConfigManager>::Instance()->gameCfg.skinConfigGroup;
        for (const auto& member : EnumTraits<Skin>::members)
            if (const SkinConfig* config = skins.GetSkinConfig(member.value);
                config && !config->useAds && config->price > 0)
                cheapest = std::min(cheapest, config->price);
        return cheapest;
    }
    GameManager* Gm() { return Singleton<GameManager>::Instance().get(); }
    GameController* Controller() { return GameController::Instance().get(); }
    std::string State() { return Controller() ? Controller()->CurrentStateName() : ""; }
    MediationSdk& Ads() { return SdkRuntime::Get()->mediation(); }
    std::vector<SdkStore::EventRow> Events(const std::string& name) {
        return SdkRuntime::Get()->store().Events("hideseek_" + name);
    }
    // Walks a moment and stands: the play screen shows its hide button once the player stops.
    void StepAndStand() {
        SetAxis("Vertical", 1.f);
        RunFor(0.4f);
        ReleaseAxis("Vertical");
        RunFor(0.4f);
    }
    // Rewrites the catalogue's runs of levels per map (the first map's 3 makes level 3 a collect level).
    void SetMapIntervals(const std::vector<int>& intervals) {
        const auto path = dataFolder / "config/maps.json";
        nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
        for (size_t i = 0; i < intervals.size(); ++i) json["mapConfigs"][i]["nextMapInterval"] = intervals[i];
        std::ofstream(path) << json.dump(2);
    }
};

TEST_F(LevelFlowScenarioTest, AFirstLaunchPlaysTheTutorialLevelWithoutARoleChoice) {
    BootServices();
    // The consent question of a first start, once the level's loading overlay has gone.
    ASSERT_TRUE(RunUntil(
        [] {
            return UiQuery::IsVisible("PopupConsent/Agree") &&
                   !Singleton<GUIManager>::Instance()->IsLoadingShown();
        },
        60 * 20));
    ASSERT_TRUE(Press("PopupConsent/Agree"));
    ASSERT_TRUE(ToMainScreen());
    EXPECT_EQ(UiQuery::VisibleTextOf("MainScreen/LevelLabel"), "Level 1");
    EXPECT_FALSE(PopupRate::Instance());

    ASSERT_TRUE(Press("MainScreen/Play"));
    bool roleScreen = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            roleScreen |= static_cast<bool>(SelectRoleScreen::Instance());
            return PlayScreen::Instance() && UiQuery::IsVisible("PlayScreen/Joystick");
        },
        60 * 15));
    EXPECT_FALSE(roleScreen) << "the first level makes the player a hider at once";
    EXPECT_FALSE(MainScreen::Instance()) << "play closed the main screen";
    EXPECT_EQ(State(), "GameControllerHidingState");
    EXPECT_TRUE(UiQuery::IsVisible("PlayScreen/Tutorial"));
    EXPECT_FALSE(UiQuery::IsVisible("PlayScreen/ReRoll"));
    EXPECT_FALSE(UiQuery::IsVisible("PlayScreen/Timer")) << "no countdown on the first level";
    const PropConfig* worn = Controller()->player->GetPropToggle()->GetPropConfig();
    ASSERT_TRUE(worn);
    EXPECT_EQ(UiQuery::TextOf("PlayScreen/Title/PropName"), worn->name);

    // The first touch on the play area fades the hint; walking and standing show no hide button.
    input->script().At(0.0, ScriptedInput::Tap(Vec2(540.f, 500.f)));
    input->script().Restart();
    StepAndStand();
    RunFor(0.5f);
    EXPECT_FALSE(UiQuery::IsVisible("PlayScreen/Tutorial"));
    EXPECT_FALSE(UiQuery::IsVisible("PlayScreen/Hide"));
    RunFor(25.f);
    EXPECT_EQ(State(), "GameControllerHidingState") << "no countdown ends the first level's hiding";

    // Reaching the tutorial's hiding place: the match forces the button, over the backdrop.
    MatchScreens::Get().forceShowHideBtn();
    RunFor(0.5f);
    EXPECT_TRUE(UiQuery::IsVisible("PlayScreen/TutorialBg"));
    ASSERT_TRUE(Press("PlayScreen/Hide"));
    EXPECT_EQ(State(), "GameControllerSearchingState");
    EXPECT_FALSE(PlayScreen::Instance()) << "the search closes the play screen";
    ASSERT_EQ(Events("Tutorial_HideTime").size(), 1u);
}

TEST_F(LevelFlowScenarioTest, TheFirstRolePickIsFreeAndLaterPicksCarryTheAdMark) {
    BootAt(2);
    ASSERT_TRUE(Gm()->data.user.freeRoleSelect);
    ASSERT_TRUE(ToRoleScreen());
    for (const char* tile : {"Prop1", "Prop2", "Hunter1", "Hunter2"}) {
        SCOPED_TRACE(tile);
        EXPECT_TRUE(UiQuery::IsVisible(std::string("SelectRoleScreen/") + tile));
        EXPECT_FALSE(UiQuery::IsVisible(std::string("SelectRoleScreen/") + tile + "/Ad"));
    }
    const auto& props = SelectRoleScreen::Instance()->propTiles();
    ASSERT_EQ(props.size(), 2u);
    EXPECT_NE(props[0]->propConfig(), props[1]->propConfig()) << "two different props";
    const PropConfig* picked = props[0]->propConfig();

    const std::string adBefore = Ads().lastPlacement();
    ASSERT_TRUE(Press("SelectRoleScreen/Prop1"));
    EXPECT_FALSE(Gm()->data.user.freeRoleSelect) << "the free pick is spent";
    EXPECT_EQ(Ads().lastPlacement(), adBefore) << "no ad for the free pick";
    EXPECT_EQ(UiQuery::TextOf("RoleSelectedScreen/RoleName"), "<color=#00FF00>" + picked->name + "</color>");
    EXPECT_EQ(State(), "GameControllerStartState") << "the role applies only when the announcement closes";
    RunFor(2.1f);
    EXPECT_FALSE(RoleSelectedScreen::Instance());
    EXPECT_EQ(State(), "GameControllerHidingState");
    EXPECT_EQ(Controller()->player->GetPropToggle()->GetPropConfig(), picked);

    // The play screen of level 2: the title, the countdown and the re-roll.
    ASSERT_TRUE(ToPlayScreen());
    EXPECT_EQ(UiQuery::TextOf("PlayScreen/Title/PropName"), picked->name);
    EXPECT_TRUE(UiQuery::IsVisible("PlayScreen/ReRoll"));
    EXPECT_TRUE(UiQuery::IsVisible("PlayScreen/Timer"));
    EXPECT_EQ(UiQuery::TextOf("PlayScreen/Timer/Text"), "20") << "the tutorial map's hide time";
    EXPECT_FALSE(UiQuery::IsVisible("PlayScreen/Tutorial"));

    // Next time every tile carries the mark and a pick costs the rewarded ad.
    ASSERT_TRUE(Replay());
    ASSERT_TRUE(ToRoleScreen());
    for (const char* tile : {"Prop1", "Prop2", "Hunter1", "Hunter2"})
        EXPECT_TRUE(UiQuery::IsVisible(std::string("SelectRoleScreen/") + tile + "/Ad")) << tile;
    ASSERT_TRUE(Press("SelectRoleScreen/Hunter1"));
    EXPECT_EQ(Ads().lastPlacement(), "SelectHunter");
    EXPECT_FALSE(RoleSelectedScreen::Instance()) << "not before the ad has paid";
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(RoleSelectedScreen::Instance()); }, 60 * 10));
    EXPECT_EQ(UiQuery::TextOf("RoleSelectedScreen/RoleName"), "<color=#FF0000>Hunter</color>");
    ASSERT_TRUE(RunUntil([&] { return State() == "GameControllerBeHunterState"; }, 60 * 3));
}

TEST_F(LevelFlowScenarioTest, RefusingAppearsAfterTwoSecondsAndLetsTheMatchPickTheProp) {
    BootAt(2);
    ASSERT_TRUE(ToRoleScreen());
    const double shown = Time::realtimeAsDouble();
    ASSERT_TRUE(RunUntil([] { return UiQuery::IsVisible("SelectRoleScreen/Refuse"); }, 60 * 5));
    EXPECT_NEAR(Time::realtimeAsDouble() - shown, SelectRoleScreen::kRefuseDelay, 0.1);
    ASSERT_TRUE(Press("SelectRoleScreen/Refuse"));
    EXPECT_EQ(UiQuery::TextOf("RoleSelectedScreen/RoleName"), "<color=#00FF00>Prop</color>");
    EXPECT_TRUE(UiQuery::IsVisible("RoleSelectedScreen/PropIcon")) << "the default picture";
    RunFor(2.1f);
    EXPECT_EQ(State(), "GameControllerHidingState");
    EXPECT_TRUE(Controller()->player->GetPropToggle()->GetPropConfig()) << "the match picked one";
    EXPECT_TRUE(Gm()->data.user.freeRoleSelect) << "refusing does not spend the free pick";
}

TEST_F(LevelFlowScenarioTest, TheHideTimeIsReportedInStepsOfFiveAndALongMatchShowsTheInterstitial) {
    BootAt(2);
    struct Case {
        int hideAt;  // seconds counted when the hide button is pressed; -1: the countdown runs out
        const char* reported;
        bool interstitial;  // the match clock has passed 20 s by then
    };
    const Case cases[] = {{12, "10", false}, {4, "0", false}, {-1, "20", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hideAt);
        if (&c != &cases[0]) {
            ASSERT_TRUE(Replay());
        }
        ASSERT_TRUE(ToRoleScreen());
        ASSERT_TRUE(RunUntil([] { return UiQuery::IsVisible("SelectRoleScreen/Refuse"); }, 60 * 5));
        ASSERT_TRUE(Press("SelectRoleScreen/Refuse"));
        ASSERT_TRUE(ToPlayScreen());
        ASSERT_TRUE(RunUntil([] { return PlayScreen::Instance()->timer->IsCounting(); }, 60 * 2));
        const size_t before = Events("Tutorial_HideTime").size();
        const std::string lastAd = Ads().lastPlacement();
        if (c.hideAt >= 0) {
            StepAndStand();
            ASSERT_TRUE(
                RunUntil([&] { return PlayScreen::Instance()->timer->CountedTime() == c.hideAt; }, 60 * 15));
            ASSERT_TRUE(Press("PlayScreen/Hide"));
        } else {
            ASSERT_TRUE(RunUntil([&] { return State() == "GameControllerSearchingState"; }, 60 * 25));
        }
        EXPECT_EQ(State(), "GameControllerSearchingState");
        const auto events = Events("Tutorial_HideTime");
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(nlohmann::json::parse(events.back().params), nlohmann::json({{"time", c.reported}}));
        EXPECT_EQ(Ads().lastPlacement() != lastAd && Ads().lastPlacement().ends_with("PlayerHide"),
                  c.interstitial)
            << Ads().lastPlacement();
    }
}

TEST_F(LevelFlowScenarioTest, AReRollShowsTheNewPropsTitleAndCancelsTheFirstTitlesHideCall) {
    BootAt(2);
    // Ads off once the remote values are in: the re-roll pays at once.
    auto remote = Singleton<RemoteConfigManager>::Instance();
    ASSERT_TRUE(RunUntil([&remote] { return remote->isReady; }, 600));
    remote->shouldShowAds = false;
    ASSERT_TRUE(ToRoleScreen());
    ASSERT_TRUE(RunUntil([] { return UiQuery::IsVisible("SelectRoleScreen/Refuse"); }, 60 * 5));
    ASSERT_TRUE(Press("SelectRoleScreen/Refuse"));
    ASSERT_TRUE(ToPlayScreen());
    Ref<PlayScreen> screen = PlayScreen::Instance();
    const std::string first = screen->propNameText->text();
    auto titleScale = [&screen] { return screen->titles.front()->localScale().x; };
    auto callScale = [&screen] { return screen->hideText->localScale().x; };

    float callMax = 0.f;  // how far the call to hide has popped in, over the whole phase
    auto run = [&](float seconds) {
        const double end = Time::realtimeAsDouble() + seconds - 1e-6;
        while (Time::realtimeAsDouble() < end) {
            Step();
            callMax = std::max(callMax, callScale());
        }
    };
    run(1.f);
    ASSERT_TRUE(Press("PlayScreen/ReRoll"));
    const std::string second = screen->propNameText->text();
    EXPECT_NE(second, first);
    EXPECT_EQ(second, Controller()->player->GetPropToggle()->GetPropConfig()->name);
    run(1.9f);
    EXPECT_NEAR(titleScale(), 1.f, 1e-3f) << "the first title's hide was cancelled";
    run(0.7f);
    EXPECT_NEAR(titleScale(), 0.f, 1e-3f) << "the new title hides 2 s after the re-roll";

    // A re-roll after the title has gone: a new title, hidden 2 s later.
    run(1.f);
    ASSERT_TRUE(Press("PlayScreen/ReRoll"));
    EXPECT_NE(screen->propNameText->text(), second);
    run(1.f);
    EXPECT_NEAR(titleScale(), 1.f, 1e-3f);
    run(1.7f);
    EXPECT_NEAR(titleScale(), 0.f, 1e-3f);
    run(2.f);
    EXPECT_EQ(callMax, 0.f) << "no call to hide in this phase";
}

TEST_F(LevelFlowScenarioTest, TheCallToHidePopsInOnceThePropsTitleHasGone) {
    BootAt(2);
    ASSERT_TRUE(ToRoleScreen());
    ASSERT_TRUE(RunUntil([] { return UiQuery::IsVisible("SelectRoleScreen/Refuse"); }, 60 * 5));
    ASSERT_TRUE(Press("SelectRoleScreen/Refuse"));
    ASSERT_TRUE(ToPlayScreen());
    Ref<PlayScreen> screen = PlayScreen::Instance();
    // Both stand in the middle of the screen: never the two at once.
    float callMax = 0.f;
    for (int frame = 0; frame < 60 * 5 && screen; ++frame) {
        Step();
        const float title = screen->titles.front()->localScale().x;
        const float call = screen->hideText->localScale().x;
        callMax = std::max(callMax, call);
        ASSERT_FALSE(title > 0.01f && call > 0.01f) << "title and call overlap at frame " << frame;
    }
    EXPECT_GT(callMax, 0.99f) << "the call to hide came";
}

TEST_F(LevelFlowScenarioTest, TheRateRequestComesWithTheMainScreenOfLevelThreeOnly) {
    SetMapIntervals({5});  // levels 3 and 4 are classic ones on the first map
    struct Case {
        int level;
        bool rated;
        bool asked;
    };
    const Case cases[] = {{3, false, true}, {4, false, false}, {3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.rated ? " rated" : ""));
        if (&c == &cases[0])
            BootAt(c.level, c.rated);
        else
            RebootAt(c.level, c.rated);
        EXPECT_EQ(UiQuery::VisibleTextOf("MainScreen/LevelLabel"), "Level " + std::to_string(c.level));
        RunFor(0.5f);
        EXPECT_EQ(static_cast<bool>(PopupRate::Instance()), c.asked);
    }
    // Asked, the request lies over the main screen and must be answered before play goes on.
    RebootAt(3);
    RunFor(1.f);
    ASSERT_TRUE(UiQuery::IsVisible("PopupRate/Cancel"));
    EXPECT_EQ(Singleton<GUIManager>::Instance()->GetTopPopup(), PopupRate::Instance().get());
    EXPECT_EQ(UiQuery::TryPress("MainScreen/Play"), UiQuery::PressOutcome::Covered);
    ASSERT_TRUE(Press("PopupRate/Cancel"));
    RunFor(1.f);
    EXPECT_FALSE(UiQuery::IsVisible("PopupRate/Cancel"));
    EXPECT_TRUE(Press("MainScreen/Play"));
}

TEST_F(LevelFlowScenarioTest, TheMainScreensControlsOpenTheirPopupsAndTheBadgeFollowsTheMoney) {
    BootAt(2);
    ASSERT_FALSE(UiQuery::IsVisible("MainScreen/ShopNotif")) << "nothing affordable with no coins";
    Gm()->AddMoney(PopupShopCheapestPrice());
    EXPECT_TRUE(UiQuery::IsVisible("MainScreen/ShopNotif"));
    EXPECT_EQ(UiQuery::TextOf("MainScreen/NameInput/Text"), "");
    ASSERT_TRUE(Gm()->SpendMoney(1));
    EXPECT_FALSE(UiQuery::IsVisible("MainScreen/ShopNotif")) << "hidden at the money event";

    // The name: stored in the record and announced as it is typed.
    int announced = 0;
    auto* records = RecordEvents::Instance();
    records->OnChangeName.AddListener(records, [&announced] { ++announced; });
    UiQuery::Find<InputField>("MainScreen/NameInput")->SetText("Ann");
    EXPECT_EQ(Gm()->data.user.name, "Ann");
    EXPECT_EQ(announced, 1);

    struct Case {
        const char* control;
        const char* opens;  // a control of what opens
        bool mainScreenStays;
    };
    for (const Case& c : {Case{"MainScreen/Setting", "PopupSetting/Close", true},
                          Case{"MainScreen/SwapHunter", "PopupSelectHunter/Close", true},
                          Case{"MainScreen/Shop", "PopupShop/Close", false}}) {
        SCOPED_TRACE(c.control);
        ASSERT_TRUE(Press(c.control));
        ASSERT_TRUE(RunUntil([&] { return UiQuery::IsVisible(c.opens); }, 60));
        RunFor(0.5f);
        EXPECT_EQ(static_cast<bool>(MainScreen::Instance()), c.mainScreenStays);
        ASSERT_TRUE(Press(c.opens));
        ASSERT_TRUE(ToMainScreen()) << "back on the main screen";
        RunFor(0.5f);
    }
    EXPECT_EQ(UiQuery::TextOf("MainScreen/NameInput/Text"), "Ann") << "shown again from the record";
}

TEST_F(LevelFlowScenarioTest, AnUntouchedMainScreenShowsTheIdleInterstitialEachInterval) {
    BootAt(2);
    auto main = MainScreen::Instance();
    ASSERT_TRUE(main);
    // A finger held down keeps the idle clock at 0.
    input->script().At(0.0, ScriptedInput::PointerDown(0, Vec2(540.f, 1000.f)));
    input->script().Restart();
    RunFor(30.f);
    EXPECT_EQ(main->idleTime(), 0.f);
    EXPECT_FALSE(PopupInterAdsNotif::Instance());
    input->script().At(0.0, ScriptedInput::PointerUp(0, Vec2(540.f, 1000.f)));
    input->script().Restart();
    Step();

    // Released: counted from 0, the notice comes after 25 s and again 25 s after that.
    std::vector<double> notices;
    const double released = Time::realtimeAsDouble();
    bool wasShown = false;
    while (Time::realtimeAsDouble() - released < 56.0) {
        const bool shown = static_cast<bool>(PopupInterAdsNotif::Instance());
        if (shown && !wasShown) notices.push_back(Time::realtimeAsDouble() - released);
        wasShown = shown;
        Step();
    }
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NEAR(notices[0], 25.0, 0.1);
    EXPECT_NEAR(notices[1], 50.0, 0.1);
}
}  // namespace

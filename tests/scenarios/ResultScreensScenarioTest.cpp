// The end of a classic match through the result screens, pressed as a player presses them: the
// claims of the victory screen and what they pay, the hunter outfit's unlock screen on the way
// to the next level, the reward offers once it is up, and the lose screen's retry and skip.
// Matches are played by the match runner's autopilot up to the hiding phase on the shipped
// tutorial map, or on a one-room fixture standing in for the house; the ending state is then
// entered as the match would enter it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "game/autoplay/HiderAutopilot.h"
#include "game/autoplay/MatchRunner.h"
#include "game/characters/IProp.h"
#include "game/core/GameManager.h"
#include "game/core/RecordEvents.h"
#include "game/match/GameController.h"
#include "game/match/GameControllerHiderLoseState.h"
#include "game/match/GameControllerHiderWinState.h"
#include "game/match/MatchScreens.h"
#include "game/progression/HunterUnlockScreen.h"
#include "game/progression/PopupChestRoom.h"
#include "game/progression/PopupLeaderboard.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/LevelProgress.h"
#include "game/ui/LoseScreen.h"
#include "game/ui/MultiplierBar.h"
#include "game/ui/PlayScreen.h"
#include "game/ui/PopupNewMap.h"
#include "game/ui/VictoryScreen.h"
#include "sdk/AdCard.h"
#include "support/ServicesFixture.h"

namespace {
// Shared steps for the tests below, and the records they check. PlayToHiding boots the game and
// reaches a running match, Win or Lose forces its ending, and the test then presses controls. That
// order matters: End needs the match controller that PlayToHiding waits for.
class ResultScreensScenarioTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        UseOneRoomHouse();
    }
    void TearDown() override { ServicesFixture::TearDown(); }

    // Booted, the first start's consent answered, and the match of `level` on `map` played into
    // its hiding phase.
    void PlayToHiding(const char* map, int level, const std::function<void(UserData&)>& save = {}) {
        BootServices();
        AnswerConsent();
        if (save) save(User());
        // Hooked after the boot and before the runner exists, so the list holds link names from
        // the start of the match onward.
        Links().trace.onCall = [this](std::string_view link) { calls.emplace_back(link); };
        GameObject* go = GameObject::Create("MatchRunner");
        SceneManager::DontDestroyOnLoad(go);
        auto* runner = go->AddComponent<MatchRunner>();
        runner->options = {.map = map, .level = level, .skill = 1.f};
        // Hiding, with the play screen up: the player is playing.
        ASSERT_TRUE(RunUntil(
            [&] {
                // The state alone is not enough, because another screen may still cover the play
                // screen. PlayScreen's instance is tested before the pointers are compared: with
                // no screen open both could be null and would compare equal.
                auto screen = Singleton<GUIManager>::Instance()->GetCurrentScreen();
                return InState("GameControllerHidingState") && PlayScreen::Instance() &&
                       screen == PlayScreen::Instance().get();
            },
            60 * 40));
        // Added only once the hiding phase is reached, so earlier money changes are not recorded.
        // Each event stores the difference from the last known total: 500, then 510, then 520
        // gives the entries 10 and 10.
        RecordEvents::Instance()->OnMoneyChange.AddListener(this, [this](bool) {
            credits.push_back(User().money - _shown);
            _shown = User().money;
        });
        // The baseline for the first difference. Without it the first entry would hold the whole
        // balance instead of one payment.
        _shown = User().money;
    }
    // Asked at the first start only.
    void AnswerConsent() {
        ASSERT_TRUE(RunUntil([] { return !Singleton<GUIManager>::Instance()->IsLoadingShown(); }, 1200));
        // Running out of these 180 steps is no failure: a save that has already answered shows no
        // popup. FreshEngine keeps the save folder, so its later boots can take this way.
        if (RunUntil([] { return UiQuery::IsVisible("PopupConsent/Agree"); }, 180)) {
            ASSERT_TRUE(Press("PopupConsent/Agree"));
        }
    }
    // A new engine on the same data and save folder, not yet booted.
    void FreshEngine() {
        // Calls the base fixture directly and so passes over ServicesFixture's own teardown and
        // setup. What those would have prepared again, the world systems, the input pointer and
        // the screen size, is therefore set by hand below.
        EngineFixture::TearDown();
        EngineFixture::SetUp();
        App::AddWorldSystems(*engine, dataFolder, false);
        // The old pointer belonged to the engine just torn down, so presses need the new system.
        input = engine->GetSystem<InputSystem>();
        engine->GetSystem<UiSystem>()->SetScreenSize({1080.f, 1920.f});
        // Names left from the previous match would make NextLevelUp answer true before the new one
        // has ended.
        calls.clear();
        credits.clear();
    }
    void NoRewardedFill() {
        // Has to run before PlayToHiding boots the services, as both callers do. Only the rewarded
        // entry changes, so the interstitial settings stay as they were. The edit remains in the
        // data folder and is still there after FreshEngine.
        const auto path = dataFolder / "config/services.json";
        // The temporary input stream closes at the end of this statement, before the same file is
        // opened for writing and thereby emptied.
        nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
        json["mediation"]["rewarded"]["fillRate"] = 0;
        std::ofstream(path) << json.dump(2);
    }
    template <class State>
    void End() {
        GameController* controller = GameController::Instance().get();
        // The state is swapped in directly, whatever phase the match is in, and the controller
        // takes ownership of it. The step that follows lets the game run once before the caller
        // looks for the result screen.
        controller->ChangeState(std::make_unique<State>(controller));
        Step();
    }
    // The screen opens with its interstitial ("WinLevel", "LoseLevel"); the player sees the screen
    // once the ad is over.
    void Win() {
        // The hidden multiplied claim is checked before the wait for the ad, because that wait can
        // run up to 300 steps and the button may have appeared by then.
        End<GameControllerHiderWinState>();
        ASSERT_TRUE(VictoryScreen::Instance());
        EXPECT_FALSE(UiQuery::IsVisible("VictoryScreen/ClaimAds")) << "the multiplied claim comes after 2 s";
        ASSERT_TRUE(RunUntil([] { return !AdCard::Current(); }, 60 * 5));
    }
    void Lose() {
        End<GameControllerHiderLoseState>();
        ASSERT_TRUE(LoseScreen::Instance());
        EXPECT_FALSE(UiQuery::IsVisible("LoseScreen/Retry")) << "the retry comes after 2 s";
        // As in Win, callers get control only when no ad card is left to cover the screen's
        // buttons.
        ASSERT_TRUE(RunUntil([] { return !AdCard::Current(); }, 60 * 5));
    }
    // What lies over a control's centre, with its parents, for a press that did not reach it.
    static std::string Covering(const char* path) {
        // Casts at the centre of the control's rectangle and walks from the topmost hit up to its
        // root, giving text such as "Icon < Popup < Canvas < ". The result is empty when the
        // control is not found, no UI system is current or nothing is hit.
        GameObject* go = UiQuery::Find(path);
        GameObject* top = go && UiSystem::Current()
                              ? UiSystem::Current()->Raycast(RectTransform::Of(go)->ScreenRect().center())
                              : nullptr;
        std::string chain;
        for (Transform* t = top ? top->transform() : nullptr; t; t = t->parent())
            chain += t->gameObject()->name() + " < ";
        return chain;
    }
    // Waits for the control to show, then presses it.
    void PressWhenShown(const char* path, float seconds = 4.f) {
        // Seconds become steps at 60 a second, so the default of 4 allows 240 steps. The path is
        // added to the message because the failure is reported here, not at the calling test's
        // line.
        ASSERT_TRUE(RunUntil([&] { return UiQuery::IsVisible(path); }, static_cast<int>(seconds * 60.f)))
            << path;
        ASSERT_TRUE(Press(path)) << path;
    }
    // The next level is up: its match controller (classic or collect) was set up.
    bool NextLevelUp() const {
        // Searches the whole record, so once true it stays true until FreshEngine clears the list.
        // It can tell the arrival of one next level, not of a second one in the same test.
        for (const std::string& c : calls)
            if (c == "initGameController" || c == "initCollectGameController") return true;
        return false;
    }
    // Answers false while there is no controller, which lets PlayToHiding poll it while the match
    // is still loading.
    bool InState(const char* name) {
        auto controller = GameController::Instance();
        return controller && controller->CurrentStateName() == name;
    }
    UserData& User() { return Singleton<GameManager>::Instance()->data.user; }
    static std::string TextOf(const char* path) { return UiQuery::VisibleTextOf(path).value_or("<none>"); }

    std::vector<std::string> calls;
    // One entry for each money change reported after the hiding phase began, in order, so tests
    // can check the single coins as well as the total.
    std::vector<int> credits;

private:
    // The balance at the last recorded change, from which the next entry of credits is worked out.
    int _shown = 0;
};

TEST_F(ResultScreensScenarioTest, APlainClaimPaysCoinByCoinThenTheNextLevelLoads) {
    PlayToHiding("tutorial", 2);
    const int money = User().money;
    Win();
    EXPECT_EQ(TextOf("VictoryScreen/Claim/Value"), "100");
    ASSERT_TRUE(Press("VictoryScreen/Claim"));
    RunFor(1.5f);
    // The round brackets matter: they build ten elements of value 10, which add up to the 100 on
    // the button. Braces would build a list of just two elements.
    EXPECT_EQ(credits, std::vector<int>(10, 10)) << "ten coins of 10, each as it lands";
    EXPECT_EQ(User().money, money + 100);
    EXPECT_EQ(User().level, 2) << "the level advances when the screen is left";

    // The multiplied claim, pressed too once it shows, pays nothing more.
    PressWhenShown("VictoryScreen/ClaimAds");
    RunFor(0.3f);
    EXPECT_EQ(User().money, money + 100);

    // A fresh save earns its first hunter outfit: its screen fills one step and closes itself.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(HunterUnlockScreen::Instance()); }, 120));
    EXPECT_FALSE(VictoryScreen::Instance());
    EXPECT_EQ(User().level, 2);
    // The outfit screen holds back the load: the level number and the link record must both be
    // unchanged until it has closed.
    EXPECT_FALSE(NextLevelUp());
    ASSERT_TRUE(RunUntil([this] { return NextLevelUp(); }, 60 * 10));
    EXPECT_EQ(User().level, 3);
    EXPECT_EQ(Singleton<GameManager>::Instance()->currentGameMode, GameMode::Collect) << "a run's last level";
    EXPECT_EQ(User().money, money + 100);
}

TEST_F(ResultScreensScenarioTest, TheFreeMultipliedClaimPaysTheFrozenMultiplierWithoutAnAd) {
    PlayToHiding("house", 4);
    ASSERT_TRUE(User().freeWinRewardClaimAds);
    const int money = User().money;
    Win();
    EXPECT_FALSE(UiQuery::IsVisible("VictoryScreen/ClaimAds/AdsIcon")) << "the free claim has no ad mark";
    ASSERT_TRUE(RunUntil([] { return UiQuery::IsVisible("VictoryScreen/ClaimAds"); }, 150));
    MultiplierBar* bar = VictoryScreen::Instance()->multiplierBar.get();
    // Read with no step between here and the press, so the pointer cannot move and the label, the
    // payment and this number all belong to the same position. A multiplier of 3 would show and
    // pay 300.
    const int multiplier = bar->Multiplier();
    ASSERT_GE(multiplier, 2);
    EXPECT_EQ(TextOf("VictoryScreen/ClaimAds/Value"), std::to_string(100 * multiplier));
    ASSERT_TRUE(Press("VictoryScreen/ClaimAds"));
    EXPECT_FALSE(User().freeWinRewardClaimAds) << "used up";
    const float pointer = bar->animator->position();
    RunFor(1.5f);
    // Exact equality is intended, since a frozen pointer must not move at all in these 1.5
    // seconds.
    EXPECT_EQ(bar->animator->position(), pointer) << "frozen";
    EXPECT_EQ(User().money, money + 100 * multiplier);
    // The result of the press is ignored, because the claim may already refuse it. What counts is
    // that the balance does not grow by another 100.
    Press("VictoryScreen/Claim");
    RunFor(0.2f);
    EXPECT_EQ(User().money, money + 100 * multiplier) << "one pay";

    // The next level's victory shows the ad mark.
    ASSERT_TRUE(RunUntil([this] { return NextLevelUp(); }, 60 * 10));
    // Without the autopilot nobody starts the new match, so the main screen stays up to be seen.
    // The search may find none, hence the test for null.
    if (auto* pilot = FindFirstObjectOfType<HiderAutopilot>()) Destroy(pilot->gameObject());  // hands off
    ASSERT_TRUE(RunUntil([] { return UiQuery::IsVisible("MainScreen"); }, 60 * 6)) << "the main screen again";
    EXPECT_EQ(User().level, 5);
    Win();
    // Reads the icon's own active flag, which does not depend on whether the button holding it has
    // appeared yet.
    EXPECT_TRUE(VictoryScreen::Instance()->adsIcon->activeSelf());
}

TEST_F(ResultScreensScenarioTest, AnAdPaidClaimFreezesAtThePressAndPaysOnTheReward) {
    // Spending the free claim in the save beforehand is what makes the multiplied claim ask for an
    // ad.
    PlayToHiding("house", 4, [](UserData& user) { user.freeWinRewardClaimAds = false; });
    const int money = User().money;
    Win();
    PressWhenShown("VictoryScreen/ClaimAds");
    MultiplierBar* bar = VictoryScreen::Instance()->multiplierBar.get();
    // Here the multiplier is read after the press, when the bar is already frozen, so it is the
    // value the reward must pay even though the ad runs for some time first.
    const int multiplier = bar->Multiplier();
    const float pointer = bar->animator->position();
    EXPECT_TRUE(VictoryScreen::Instance()->isClaimed()) << "frozen while the ad plays";
    Press("VictoryScreen/Claim");  // closed meanwhile (or covered by the ad)
    RunFor(0.1f);
    EXPECT_EQ(User().money, money);
    ASSERT_TRUE(RunUntil([&] { return User().money == money + 100 * multiplier; }, 60 * 8))
        << "paid once the ad granted its reward";
    EXPECT_EQ(bar->animator->position(), pointer);
    // Two more seconds give a second payment time to show up, should the reward be granted twice.
    RunFor(2.f);
    EXPECT_EQ(User().money, money + 100 * multiplier) << "paid once";
}

TEST_F(ResultScreensScenarioTest, AnAdClosedBeforeItsEndPaysNothingAndOpensTheClaimsAgain) {
    PlayToHiding("house", 4, [](UserData& user) { user.freeWinRewardClaimAds = false; });
    const int money = User().money;
    Win();
    PressWhenShown("VictoryScreen/ClaimAds");
    // The card must be up before it can be closed. Closing it straight away ends the ad before its
    // reward.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(AdCard::Current()); }, 30));
    AdCard::Current()->Close();
    RunFor(1.5f);
    EXPECT_EQ(User().money, money);
    EXPECT_FALSE(VictoryScreen::Instance()->isClaimed()) << "not left on a frozen screen";
    ASSERT_TRUE(Press("VictoryScreen/Claim"));
    RunFor(1.5f);
    EXPECT_EQ(User().money, money + 100);
}

TEST_F(ResultScreensScenarioTest, WithoutAnAdToShowBothClaimsStayOpen) {
    NoRewardedFill();
    PlayToHiding("house", 4, [](UserData& user) { user.freeWinRewardClaimAds = false; });
    const int money = User().money;
    Win();
    PressWhenShown("VictoryScreen/ClaimAds");
    EXPECT_FALSE(VictoryScreen::Instance()->isClaimed());
    MultiplierBar* bar = VictoryScreen::Instance()->multiplierBar.get();
    const float pointer = bar->animator->position();
    RunFor(0.2f);
    // The opposite of the paid claims: a press that brought no ad must not freeze the bar, or the
    // player would be stuck with a claim that never pays.
    EXPECT_NE(bar->animator->position(), pointer) << "the bar keeps moving";
    ASSERT_TRUE(Press("VictoryScreen/Claim"));
    RunFor(1.5f);
    EXPECT_EQ(User().money, money + 100);
}

// A hider on the result list only: free or caught, without a name tag.
class ListedHider final : public IProp {
public:
    explicit ListedHider(bool alive) : _alive(alive) {}
    // Only the alive flag carries state. The other overrides return fixed values or do nothing, so
    // rows can be listed without any character in a scene.
    Transform* Trans() const override { return nullptr; }
    bool IsFakeProp() const override { return true; }
    bool IsSus() const override { return false; }
    bool IsMoving() const override { return false; }
    bool IsAlive() const override { return _alive; }
    void SetIsAlive(bool alive) override { _alive = alive; }
    CharacterName* GetCharacterName() const override { return nullptr; }
    void Reveal() override {}
    void StopMoving() override {}
    void Throw(const Vec3&) override {}
    void BloodSplat() override {}

private:
    bool _alive;
};

TEST_F(ResultScreensScenarioTest, TheParticipantsCardEndsBelowItsLastRow) {
    BootServices();
    AnswerConsent();
    ListedHider player(true);
    std::vector<ListedHider> hiders = {ListedHider(true), ListedHider(false), ListedHider(true),
                                       ListedHider(false), ListedHider(true)};
    std::vector<IProp*> bots;
    // The list holds pointers into the vector, so the loop goes by reference and the vector must
    // neither grow nor go out of scope while the screen uses them.
    for (ListedHider& h : hiders) bots.push_back(&h);
    auto card = [] { return RectTransform::Of(UiQuery::Find("VictoryScreen/Participants"))->ScreenRect(); };
    // Rows that are switched off are left out, so one kept from the longer first list cannot be
    // counted in the second.
    auto rows = [] {
        std::vector<Rect> out;
        for (Transform* row : VictoryScreen::Instance()->characterStatusContainer->transform()->children())
            if (row->gameObject()->activeSelf())
                out.push_back(RectTransform::Of(row->gameObject())->ScreenRect());
        return out;
    };
    // A hider's win lists the player and five bots; a hunter's, the five bots alone.
    VictoryScreen::Show(&player, bots, 100);
    Step();
    const Rect six = card();
    ASSERT_EQ(rows().size(), 6u);
    VictoryScreen::Show(nullptr, bots, 100);
    Step();
    const Rect five = card();
    const std::vector<Rect> listed = rows();
    ASSERT_EQ(listed.size(), 5u);
    // Screen y grows upwards here, so yMax is the top edge. The card must shrink from below. With
    // a card from 100 to 600 and rows from 120 to 580, the gaps checked last are both 20; an empty
    // slot would widen only the lower one.
    EXPECT_NEAR(five.yMax(), six.yMax(), 0.5f) << "the top edge stays";
    EXPECT_LT(five.height, six.height);
    // As much card below the last row as above the first: no empty slot.
    EXPECT_NEAR(listed.back().yMin() - five.yMin(), five.yMax() - listed.front().yMax(), 0.5f);
}

TEST_F(ResultScreensScenarioTest, TheProgressTextsCountTheWinsToTheNextMap) {
    struct Case {
        int level;  // on the tutorial's run of three
        bool win;
        const char* text;
    };
    // A win counts the level just played and a loss does not. On a run of three, winning level 1
    // leaves 3 - 1 = 2 and losing it leaves 3; losing level 3 leaves 1, which also needs the
    // singular "time".
    const Case cases[] = {
        {1, true, "Win 2 more times to unlock next map!"},
        {2, true, "Win 1 more time to unlock next map!"},
        {3, true, "Next map unlocked!"},
        {1, false, "Win 3 more times to unlock next map!"},
        {3, false, "Win 1 more time to unlock next map!"},
    };
    BootServices();
    AnswerConsent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        User().level = c.level;
        if (c.win) {
            VictoryScreen::Show(nullptr, {}, 100);
            EXPECT_EQ(TextOf("VictoryScreen/ProgressDescription"), c.text);
        } else {
            LoseScreen::Show(nullptr, {});
            EXPECT_EQ(TextOf("LoseScreen/ProgressDescription"), c.text);
        }
    }
    // A hunter's loss (no player): the title and its shade both say so.
    EXPECT_EQ(TextOf("LoseScreen/Title"), "TIME'S UP!");
    // These title checks read the screen left by the last case of the table, so that case has to
    // remain a loss.
    EXPECT_EQ(TextOf("LoseScreen/TitleShade"), "TIME'S UP!");
}

TEST_F(ResultScreensScenarioTest, TheLastWinOfAMapsRunFillsTheBarAndAnnouncesTheNextMap) {
    PlayToHiding("tutorial", 3);
    // End is used instead of Win because Win waits for the ad to finish, and the bar has to be
    // read at its starting fill before it moves on.
    End<GameControllerHiderWinState>();
    ASSERT_TRUE(VictoryScreen::Instance());
    LevelProgress* bar = VictoryScreen::Instance()->levelProgress.get();
    EXPECT_NEAR(bar->fill->fillAmount(), 2.f / 3.f, 1e-5f) << "two of three levels done";
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopupNewMap::Instance()); }, 60 * 4));
    EXPECT_NEAR(bar->fill->fillAmount(), 1.f, 1e-5f);
    EXPECT_EQ(TextOf("PopupNewMap/MapName"), "House");
    ASSERT_TRUE(RunUntil([] { return !AdCard::Current(); }, 60 * 5));
    ASSERT_TRUE(Press("PopupNewMap/Close"));
    // The popup is looked up by its path and then asked whether it is active, so it has to remain
    // in the scene after closing, merely switched off.
    ASSERT_TRUE(RunUntil([] { return !UiQuery::Find("PopupNewMap")->activeInHierarchy(); }, 60));
    // Level 3 asked for a rating when it opened; the player answers it now.
    if (UiQuery::IsVisible("PopupRate/Cancel")) {
        ASSERT_TRUE(Press("PopupRate/Cancel"));
        ASSERT_TRUE(RunUntil([] { return !UiQuery::Find("PopupRate")->activeInHierarchy(); }, 60));
    }
    ASSERT_TRUE(Press("VictoryScreen/Claim")) << Covering("VictoryScreen/Claim");
    RunFor(1.5f);
    EXPECT_EQ(credits, std::vector<int>(10, 10));
}

TEST_F(ResultScreensScenarioTest, AFullHunterBarOffersTheOutfitBeforeTheNextLevel) {
    // With a requirement of 1, this single win fills the bar, so the offer appears instead of one
    // step of progress.
    PlayToHiding("house", 4, [](UserData& user) { user.hunterSkinLvRequireMap[HunterSkin::Skin1] = 1; });
    ASSERT_EQ(User().currentUnlockProgressHunterSkin, HunterSkin::Skin1);
    Win();
    ASSERT_TRUE(Press("VictoryScreen/Claim"));
    PressWhenShown("HunterUnlockScreen/Refuse", 6.f);
    EXPECT_FALSE(NextLevelUp()) << "nothing loaded while the outfit was offered";
    // Unlike the plain progress step in the first test, the level has already advanced while the
    // offer is up, although nothing has loaded yet.
    EXPECT_EQ(User().level, 5);
    EXPECT_FALSE(User().hunterSkinUnlockedMap[HunterSkin::Skin1]);
    // Refusing leaves Skin1 locked, yet the next bar works towards Skin2.
    EXPECT_EQ(User().currentUnlockProgressHunterSkin, HunterSkin::Skin2) << "progress moves on";
    EXPECT_TRUE(RunUntil([this] { return NextLevelUp(); }, 60 * 10));
}

TEST_F(ResultScreensScenarioTest, AWonLevelsKeyAndOffersMeetThePlayerOnTheNextLevel) {
    PlayToHiding("house", 4, [](UserData& user) {
        // Two keys, so that the one won on level 4 makes the three that open the chest room.
        user.SetKeyCount(2);
        // With no outfit in progress and all seven unlocked, no hunter screen comes between the
        // claim and the next level.
        user.currentUnlockProgressHunterSkin = HunterSkin::Default;  // every outfit owned
        for (int skin = 1; skin <= 7; ++skin)
            user.hunterSkinUnlockedMap[static_cast<HunterSkin>(skin)] = true;
    });
    Win();
    ASSERT_TRUE(RunUntil([this] { return User().KeyCount() == 3; }, 90)) << "level 4 holds a key";
    ASSERT_TRUE(Press("VictoryScreen/Claim"));
    ASSERT_TRUE(RunUntil([this] { return NextLevelUp(); }, 60 * 10));
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopupLeaderboard::Instance()); }, 60 * 3));
    // Both offers are due at this point. The leaderboard comes first, and the chest room may open
    // only after its Continue is pressed.
    EXPECT_FALSE(PopupChestRoom::Instance()) << "one offer at a time";
    PressWhenShown("PopupLeaderboard/Continue", 8.f);
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PopupChestRoom::Instance()); }, 60 * 2))
        << "three keys open the chest room";
}

TEST_F(ResultScreensScenarioTest, ALossRetriesTheLevelOrSkipsItForAnAd) {
    enum class Ads { Filled, ClosedEarly, NoFill, Off };
    struct Case {
        const char* name;
        Ads ads;
        bool skipped;   // the level moved on
        bool skipOpen;  // the skip can still be used
    };
    // The skip goes through when the ad is watched to its end or when ads are off. An ad closed
    // early or not available leaves the player on the lose screen with the skip still usable.
    const Case cases[] = {
        {"ad", Ads::Filled, true, false},
        {"ad closed early", Ads::ClosedEarly, false, true},
        {"no ad", Ads::NoFill, false, true},
        {"ads off", Ads::Off, true, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the engine from SetUp; the later ones need a new one, because the
        // case before has already moved on to another match.
        if (!first) FreshEngine();
        first = false;
        if (c.ads == Ads::NoFill) NoRewardedFill();
        PlayToHiding("house", 5);
        // Set after the boot, when the manager holds its loaded values, and before the lose screen
        // opens.
        if (c.ads == Ads::Off) Singleton<RemoteConfigManager>::Instance()->shouldShowAds = false;
        Lose();
        // Level 5 is the second level on the house, and the lost level still has to be won. Four
        // wins left therefore means levels 5 to 8.
        EXPECT_EQ(TextOf("LoseScreen/ProgressDescription"), "Win 4 more times to unlock next map!");
        ASSERT_TRUE(Press("LoseScreen/Skip"));
        if (c.ads == Ads::ClosedEarly) {
            ASSERT_TRUE(RunUntil([] { return static_cast<bool>(AdCard::Current()); }, 30));
            AdCard::Current()->Close();
        }
        // Long enough for a filled ad to play out and grant the skip, so all four cases can be
        // judged at the same moment.
        RunFor(4.f);
        EXPECT_EQ(User().level, c.skipped ? 6 : 5);
        EXPECT_EQ(static_cast<bool>(LoseScreen::Instance()), !c.skipped);
        if (LoseScreen::Instance()) {
            EXPECT_EQ(LoseScreen::Instance()->isClaimed(), !c.skipOpen);
            PressWhenShown("LoseScreen/Retry");
            EXPECT_EQ(User().level, 5) << "the same level again";
        }
        // Both ways end in a loaded level: level 6 after a skip, level 5 again after the retry.
        EXPECT_TRUE(RunUntil([this] { return NextLevelUp(); }, 60 * 10));
    }
}
}  // namespace

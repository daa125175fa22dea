// Whole collect matches, played headless on a one-room fixture map standing in for the house
// (its collect level, 8): the game manager loads the level, the test presses play on the main
// screen and plays with the joystick axes and the play screen's buttons.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "game/bots/BotHider.h"
#include "game/bots/BotHunter.h"
#include "game/bots/ZENavAgent.h"
#include "game/characters/CharacterName.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/PropToggle.h"
#include "game/collect/CollectGameController.h"
#include "game/collect/CollectGameControllerLoseState.h"
#include "game/collect/CollectModeHiderScan.h"
#include "game/core/GameManager.h"
#include "game/core/MapConfig.h"
#include "game/match/Door.h"
#include "game/match/Map.h"
#include "game/match/MatchScreens.h"
#include "game/match/Star.h"
#include "game/ui/CollectModePlayScreen.h"
#include "game/ui/StarStatus.h"
#include "game/ui/Timer.h"
#include "game/ui/WaypointMarkers.h"
#include "support/GameFixture.h"

namespace {
// Plays the collect mode from the main screen to its end, with the victory and lose screens
// replaced by recorders. `SetUp` carries the game from the boot to the pressed play button, so a
// test begins with the star tour ahead of it. `CloseTheIntro` and `PlayUntilThePatrol` then skip
// to the later phases, and the tests set up encounters by moving characters and stars directly.
// Game time, which stands still during the intro, and real time are both measured, so the clock
// chosen for a check matters.
constexpr int kCollectLevel = 8;  // the house's last level: played in the collect mode

// The controller is reached through the static `C()` instead of a stored pointer, as it does not
// exist until the collect level has loaded. The static helpers and the lambdas without captures
// depend on that.
class CollectMatchScenarioTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseOneRoomHouse();
        Boot();
        // The boot brings up level 1 first. Its map must have finished loading before the switch
        // to the collect level below.
        ASSERT_TRUE(RunUntil([] {
            auto gm = Singleton<GameManager>::Instance();
            return gm && gm->IsMapLoaded() && gm->data.user.level == 1;
        }));
        // The recorders are in place before the level is loaded, so no end of a match can slip
        // past them. Both write `listedBots`, as a match shows one or the other.
        MatchScreens& screens = MatchScreens::Get();
        screens.showVictoryScreen = [this](IProp*, const std::vector<IProp*>& bots, int coins) {
            victoryCoins = coins;
            listedBots = static_cast<int>(bots.size());
        };
        screens.showLoseScreen = [this](IProp*, const std::vector<IProp*>& bots) {
            ++loseScreens;
            listedBots = static_cast<int>(bots.size());
        };
        auto gm = Singleton<GameManager>::Instance();
        // The saved level and the loaded one are set to the same number, so the two agree when the
        // controller starts.
        gm->data.user.level = kCollectLevel;
        gm->LoadLevel(kCollectLevel, true, {});
        ASSERT_TRUE(RunUntil(
            [&] { return C() && C()->CurrentStateName() == "CollectGameControllerInitState"; }, 60 * 20));
        // Guards the tests that follow: level 8 must really have come up in the collect mode.
        ASSERT_EQ(gm->currentGameMode, GameMode::Collect);
        // The main screen's moment: the player's preview, then play.
        RunFor(3.f);
        // The consent popup may or may not be up. If it is, it is closed first and given a second
        // to go before play is pressed.
        if (UiQuery::IsVisible("PopupConsent/Agree")) {
            ASSERT_TRUE(Press("PopupConsent/Agree"));
            RunFor(1.f);
        }
        ASSERT_TRUE(Press("MainScreen/Play"));
    }
    void TearDown() override {
        // The intro sets the time scale to 0, and a test that fails there would leave it so. The
        // scale is global, so it is put back before the next test.
        Time::SetTimeScale(1.f);
        GameFixture::TearDown();
    }

    static CollectGameController* C() { return CollectGameController::Instance().get(); }
    // False while there is no controller, so the wait in `SetUp` and `PlayedTo` can poll during
    // loading.
    bool InState(const char* name) { return C() && C()->CurrentStateName() == name; }
    bool PlayedTo(const char* state, float seconds) {
        // Converts seconds to steps at 60 to the second; a fraction of a step is cut off.
        return RunUntil([&] { return InState(state); }, static_cast<int>(seconds * 60));
    }
    // Into play: through the tour, the intro card closed with its button.
    void CloseTheIntro() {
        // Allows up to 20 s, since the tour spends a second on each star before the card appears.
        // The helper returns void because the `ASSERT_` macros need that.
        ASSERT_TRUE(RunUntil([] { return UiQuery::IsVisible("CollectModePlayScreen/CloseIntro"); }, 60 * 20));
        ASSERT_TRUE(Press("CollectModePlayScreen/CloseIntro"));
    }
    void PlayUntilThePatrol() {
        CloseTheIntro();
        // By the time the patrol starts the hunter is active and through the door, so the tests
        // that call this can place things in front of it.
        ASSERT_TRUE(RunUntil([] { return C()->botHunter->IsPatrolling(); }, 60 * 5));
    }
    // Puts `t` `metres` ahead of the hunter, inside its scan volume.
    static void PutAheadOfTheHunter(Transform* t, float metres) {
        // The forward vector is flattened and normalised again so that the distance is measured
        // along the floor. A hunter at (2, 0, 3) facing (0, -0.6, 0.8) gives the direction (0, 0,
        // 1), and 1.5 metres lead to (2, 0, 4.5). It must not face straight up or down, which
        // would leave no direction to normalise.
        Transform* hunter = C()->botHunter->transform();
        Vec3 forward = hunter->forward();
        forward.y = 0.f;
        t->SetPosition(hunter->position() + glm::normalize(forward) * metres);
    }
    // Every bot stops where it is and stands as its prop (a stopped walker would stay a person).
    static void StandTheBotsStill() {
        for (const Ref<BotHider>& bot : C()->botHiders) {
            bot->StopMoving();
            bot->GetPropToggle()->ToggleProp(true, false);
        }
    }
    // Climbs from the parent of `t` to the root, so an object hung deep in the hunter's skeleton
    // counts as held, while the hunter itself does not.
    static bool Holding(const BotHunter& hunter, const Transform* t) {
        for (const Transform* p = t->parent(); p; p = p->parent())
            if (p == hunter.transform()) return true;
        return false;
    }

    // The -1 values mean that no end screen has been shown, which differs from a screen that
    // reported zero.
    int victoryCoins = -1, loseScreens = 0, listedBots = -1;
};

TEST_F(CollectMatchScenarioTest, TheTourAndTheFrozenIntroComeBeforeTheCountdownAndThePatrol) {
    ASSERT_TRUE(PlayedTo("CollectGameControllerPlayState", 10));
    CollectGameController& c = *C();
    // The fixture map has two stars, and the sizes of both icon rows below are checked against the
    // same number.
    ASSERT_EQ(c.stars.size(), 2u);
    for (const Ref<BotHider>& bot : c.botHiders) EXPECT_TRUE(bot->GetPropToggle()->IsProp()) << "props shown";
    // The tour: each star's shot for a second, the player held still meanwhile.
    for (const Ref<Star>& star : c.stars) {
        // Each pass takes 0.8 s and then 0.2 s, one second in all, so the loop stays in step with
        // the tour and meets each star's shot at its beginning.
        EXPECT_TRUE(star->PreviewVCam()->gameObject()->activeSelf());
        EXPECT_FALSE(c.player->Movement()->CanMove());
        // The shot settles on its star within the second, the star in the middle of the picture.
        RunFor(0.8f);
        const Camera* camera = Camera::main();
        ASSERT_TRUE(camera);
        const Vec3 at = camera->WorldToScreenPoint(star->starFxTrans->position());
        // Divided by the picture's size, the middle is 0.5. In a picture 1000 pixels wide the star
        // may lie between 450 and 550.
        EXPECT_NEAR(at.x / static_cast<float>(camera->pixelWidth()), 0.5f, 0.05f);
        EXPECT_NEAR(at.y / static_cast<float>(camera->pixelHeight()), 0.5f, 0.05f);
        RunFor(0.2f);
    }
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(CollectModePlayScreen::Instance()); }, 10));
    CollectModePlayScreen& screen = *CollectModePlayScreen::Instance();
    EXPECT_TRUE(UiQuery::IsVisible("CollectModePlayScreen/Intro"));
    EXPECT_FALSE(UiQuery::IsVisible("CollectModePlayScreen/Guide"));
    EXPECT_EQ(screen.StarStatusList().size(), 2u);
    EXPECT_EQ(screen.introStarStatusContainer->children().size(), 2u);

    // The intro holds the match: nothing moves however long it stays up.
    const float gameTime = Time::time();
    const Vec3 playerAt = c.player->Trans()->position();
    // The stick is held for the whole 5 s, so a player who has not moved proves the freeze and not
    // merely a lack of input.
    SetAxis("Vertical", 1.f);
    RunFor(5.f);
    ReleaseAxis("Vertical");
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Exact equality is meant: at a time scale of 0 each step adds nothing to game time.
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_LT(glm::distance(c.player->Trans()->position(), playerAt), 1e-4f);
    EXPECT_FALSE(screen.timer->IsCounting());
    EXPECT_FALSE(c.botHunter->gameObject()->activeSelf());
    EXPECT_EQ(screen.markers->ShownCount(), 0) << "no star markers before the run";

    ASSERT_TRUE(Press("CollectModePlayScreen/CloseIntro"));
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(UiQuery::IsVisible("CollectModePlayScreen/Guide"));
    // The guide on its plate, below the star row and inside the screen's width.
    Step();
    const Rect guide = RectTransform::Of(UiQuery::Find("CollectModePlayScreen/Guide"))->ScreenRect();
    const Rect stars = RectTransform::Of(UiQuery::Find("CollectModePlayScreen/StarsBack"))->ScreenRect();
    // Screen y grows upwards, so the top of the guide has to lie under the bottom of the star row.
    EXPECT_LT(guide.yMax(), stars.yMin());
    const Rect whole = RectTransform::Of(UiQuery::Find("CollectModePlayScreen"))->ScreenRect();
    EXPECT_GE(guide.xMin(), whole.xMin());
    EXPECT_LE(guide.xMax(), whole.xMax());
    ASSERT_TRUE(RunUntil([&] { return screen.timer->IsCounting(); }, 60));
    const float countdownAt = Time::time();
    // `gameTime` was read while the intro was up. The 5 s spent there do not count, and what
    // remains is the wait after closing it.
    EXPECT_NEAR(countdownAt - gameTime, 0.5f, 0.05f) << "0.5 s of game time after the intro";
    EXPECT_EQ(UiQuery::TextOf("CollectModePlayScreen/Timer/Text"), std::to_string(c.mapConfig->runTime));
    EXPECT_FALSE(c.player->characterName->nameText->activeSelf()) << "the name tag is hidden for the run";
    Step();
    EXPECT_EQ(screen.markers->ShownCount(), static_cast<int>(c.stars.size())) << "a marker per star";

    ASSERT_TRUE(RunUntil([&] { return c.botHunter->gameObject()->activeSelf(); }, 60 * 3));
    // This and the patrol check below are both measured from `countdownAt`: the hunter appears at
    // 2 s and patrols from 2.5 s, with the door opening in between.
    EXPECT_NEAR(Time::time() - countdownAt, 2.f, 0.05f);
    // The extra wait of up to 30 steps runs just when the door is not open yet.
    EXPECT_TRUE(c.map->door->IsOpen() || RunUntil([&] { return c.map->door->IsOpen(); }, 30));
    EXPECT_FALSE(c.botHunter->IsPatrolling());
    ASSERT_TRUE(RunUntil([&] { return c.botHunter->IsPatrolling(); }, 60));
    EXPECT_NEAR(Time::time() - countdownAt, 2.5f, 0.05f);
    bool botsRan = false;
    RunUntil(
        [&] {
            // A bot that runs drops its prop form, so one bot seen as a person is enough. The
            // result of `RunUntil` is ignored because the flag tells the same.
            for (const Ref<BotHider>& bot : c.botHiders) botsRan |= !bot->GetPropToggle()->IsProp();
            return botsRan;
        },
        60 * 5);
    EXPECT_TRUE(botsRan) << "the bot hiders run between the regions";
}

TEST_F(CollectMatchScenarioTest, TheLastStarWinsAtOnceBeforeTheCountdownEnds) {
    CloseTheIntro();
    CollectGameController& c = *C();
    CollectModePlayScreen& screen = *CollectModePlayScreen::Instance();
    ASSERT_TRUE(RunUntil([&] { return screen.timer->IsCounting(); }, 60));
    Transform* player = c.player->Trans();
    for (size_t i = 0; i < c.stars.size(); ++i) {
        Star& star = *c.stars[i];
        // The player is put right on the star; the claim shows when the star's object is switched
        // off.
        player->SetPosition(star.transform()->position());
        ASSERT_TRUE(RunUntil([&] { return !star.gameObject()->activeSelf(); }, 30)) << "star " << i;
        EXPECT_EQ(screen.CollectedStarCount(), static_cast<int>(i) + 1);
        Step();
        // With two stars, one marker is left after the first claim and none after the second.
        EXPECT_EQ(screen.markers->ShownCount(), static_cast<int>(c.stars.size() - i - 1))
            << "a claimed star's goes";
        // The icons fill in list order, whichever star was taken: after the first claim icon 0 is
        // set and icon 1 is not.
        for (size_t k = 0; k < screen.StarStatusList().size(); ++k)
            EXPECT_EQ(screen.StarStatusList()[k]->IsClaimed(), k <= i) << "icon " << k << " after star " << i;
        // Left out for the last star, since the state has already changed to the win by then.
        if (i + 1 < c.stars.size()) {
            EXPECT_TRUE(InState("CollectGameControllerPlayState"));
        }
    }
    EXPECT_TRUE(InState("CollectGameControllerWinState")) << "on the frame of the last star";
    EXPECT_LT(screen.timer->CountedTime(), c.mapConfig->runTime);
    EXPECT_FALSE(c.player->Movement()->CanMove());
    Step();
    EXPECT_EQ(screen.markers->ShownCount(), 0) << "the markers go with the run";
    EXPECT_EQ(victoryCoins, -1) << "the celebration comes first";
    // Slightly more than 2 s, to get past the celebration and let the victory recorder run.
    RunFor(2.05f);
    EXPECT_EQ(victoryCoins, 100);
    EXPECT_EQ(listedBots, static_cast<int>(c.botHiders.size()));
    // The countdown keeps nothing for later: no loss follows the win.
    RunFor(static_cast<float>(c.mapConfig->runTime) + 2.f);
    // The wait above is longer than a whole countdown, so a timer still running after the win
    // would have ended in the lose state by now.
    EXPECT_TRUE(InState("CollectGameControllerWinState"));
    EXPECT_EQ(loseScreens, 0);
}

TEST_F(CollectMatchScenarioTest, AStarsMarkerStandsOverItOnScreenAndPointsToItFromTheEdgeWhenOff) {
    PlayUntilThePatrol();
    CollectGameController& c = *C();
    CollectModePlayScreen& screen = *CollectModePlayScreen::Instance();
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vec2 size = engine->GetSystem<UiSystem>()->screenSize();
    // Every badge on the screen; one beside its star's point when the star is in view, the
    // others held at the edge with their arrows.
    const Transform* eye = camera->transform();
    // The first star is moved behind the camera too, and then brought in front by the line after
    // the loop, so exactly one star is in view.
    for (const Ref<Star>& star : c.stars)
        star->transform()->SetPosition(eye->position() - eye->forward() * 5.f);
    // The first straight ahead of the camera, far past the player, its ball mid-view.
    c.stars.front()->transform()->SetPosition(eye->position() + eye->forward() * 14.f - Vec3(0.f, 0.9f, 0.f));
    Step();
    ASSERT_EQ(screen.markers->ShownCount(), static_cast<int>(c.stars.size()));
    int onEdge = 0, over = 0;
    for (int i = 0; i < screen.markers->ShownCount(); ++i) {
        const std::string path = "CollectModePlayScreen/Markers/Marker" + std::to_string(i);
        auto* badge = UiQuery::Find(path);
        ASSERT_NE(badge, nullptr) << path;
        const Vec3 at = badge->transform()->position();
        EXPECT_TRUE(at.x > 0.f && at.x < size.x && at.y > 0.f && at.y < size.y) << path << " on the screen";
        // The arrow tells the two kinds apart: a badge held at the edge shows it, one standing
        // over its star does not.
        if (UiQuery::IsVisible(path + "/Arrow")) {
            ++onEdge;
        } else {
            ++over;
            const Vec3 star = camera->WorldToScreenPoint(c.stars.front()->transform()->position());
            // The camera works in pixels and the badge in interface units, so the star's x is
            // scaled first. Pixel 960 of 1920 on an interface 1280 wide becomes 640. The badge may
            // be off by less than half its own size.
            EXPECT_LT(std::abs(at.x - star.x * size.x / static_cast<float>(camera->pixelWidth())),
                      WaypointMarkers::kBadgeSize * 0.5f)
                << "over its star";
        }
    }
    EXPECT_EQ(over, 1);
    EXPECT_EQ(onEdge, static_cast<int>(c.stars.size()) - 1);
}

TEST_F(CollectMatchScenarioTest, TheHunterCatchesTheMovingPlayerAndTheMatchIsLostAfterTheReveal) {
    PlayUntilThePatrol();
    CollectGameController& c = *C();
    BotHunter& hunter = *c.botHunter;
    // Moving bots in the scan volume could be grabbed first, and the test would then be watching
    // the wrong catch.
    StandTheBotsStill();  // only the player in its way
    PutAheadOfTheHunter(c.player->Trans(), 1.5f);
    SetAxis("Horizontal", 1.f);  // moving: the person shows
    ASSERT_TRUE(RunUntil([&] { return hunter.IsGettingProp(); }, 60)) << "grabbed from the spot";
    EXPECT_FALSE(hunter.IsPatrolling());
    EXPECT_FALSE(c.player->Movement()->CanMove()) << "cannot run out of the grab";
    ASSERT_TRUE(RunUntil([&] { return !c.player->IsAlive(); }, 60 * 2));
    // Read right after the player dies, on the real-time clock, as the delay before the lose state
    // is compared in real time.
    const double revealed = Time::realtimeAsDouble();
    ReleaseAxis("Horizontal");
    EXPECT_TRUE(hunter.killCam->gameObject()->activeSelf()) << "the kill camera shows the catch";
    EXPECT_TRUE(Holding(hunter, c.player->Trans()));
    ASSERT_TRUE(PlayedTo("CollectGameControllerLoseState", 3));
    EXPECT_NEAR(Time::realtimeAsDouble() - revealed, Player::kLoseDelay, 2.0 / 60.0);
    // The cast is unchecked. It holds because the state's name was asserted just before.
    EXPECT_TRUE(static_cast<CollectGameControllerLoseState*>(c.CurrentState())->GetCaught());
    RunFor(5.f);
    EXPECT_FALSE(hunter.IsPatrolling()) << "no return to the patrol after catching the player";
    // After 5 s the lose screen must have been shown once, not again for each step spent in the
    // state.
    EXPECT_EQ(loseScreens, 1);
}

TEST_F(CollectMatchScenarioTest, AHiderStandingStillInTheVolumeIsLeftAloneAndAMovingBotIsEaten) {
    PlayUntilThePatrol();
    CollectGameController& c = *C();
    BotHunter& hunter = *c.botHunter;
    StandTheBotsStill();
    std::vector<IProp*> grabbed;
    // The address of `grabbed` serves as the key under which the listener is removed at the end.
    // The lambda refers to this local list, so it must not stay registered after the test.
    hunter.OnGrab.AddListener(&grabbed, [&](IProp* prop) { grabbed.push_back(prop); });

    // The player, a prop, right in front of the hunter for a while: never grabbed.
    ASSERT_TRUE(c.player->GetPropToggle()->IsProp());
    // The hunter walks on, so the player is put back in front of it every 4 steps: 30 rounds make
    // 120 steps, or 2 s.
    for (int i = 0; i < 30; ++i) {
        PutAheadOfTheHunter(c.player->Trans(), 1.2f);
        Step(4);
    }
    EXPECT_TRUE(c.player->IsAlive());
    EXPECT_TRUE(grabbed.empty());
    EXPECT_TRUE(hunter.IsPatrolling());
    c.player->Trans()->SetPosition(c.map->playerSpawn->position());

    // A bot that starts walking inside the volume is grabbed, eaten, and the patrol resumes
    // 0.5 s after the grab towards the point it was heading for.
    BotHider& bot = *c.botHiders.front();
    PutAheadOfTheHunter(bot.transform(), 1.5f);
    Step(2);
    EXPECT_TRUE(grabbed.empty()) << "standing: a prop";
    // Noted before the bot moves, so that the patrol's target after the grab can be compared with
    // the one before it.
    const int heading = hunter.CurrentPatrolIndex();
    // The bot was stopped by `StandTheBotsStill`, so its agent is switched on before it gets a
    // destination, 3 m to its own right.
    bot.zeAgent->SetAgentEnable(true);
    bot.SetDestination(bot.transform()->position() + bot.transform()->right() * 3.f);
    ASSERT_TRUE(RunUntil([&] { return !grabbed.empty(); }, 60 * 3));
    EXPECT_EQ(grabbed.front(), static_cast<IProp*>(&bot));
    ASSERT_TRUE(RunUntil([&] { return !bot.gameObject()->activeSelf(); }, 60 * 5)) << "eaten";
    EXPECT_FALSE(bot.IsAlive());
    ASSERT_TRUE(RunUntil([&] { return !hunter.IsGettingProp(); }, 60 * 3));
    // The half second counts from the step on which `IsGettingProp` turns false, not from the
    // moment the bot was seized.
    const float grabEnded = Time::time();
    EXPECT_FALSE(hunter.IsPatrolling());
    ASSERT_TRUE(RunUntil([&] { return hunter.IsPatrolling(); }, 60));
    EXPECT_NEAR(Time::time() - grabEnded, 0.5f, 0.05f);
    EXPECT_EQ(hunter.CurrentPatrolIndex(), heading);
    const Vec3 goal = c.map->PatrolPoints()[static_cast<size_t>(heading)];
    const Vec3 destination = hunter.zeAgent->agent->destination();
    // Compares x and z alone, as the height of the patrol point and that of the agent's
    // destination may differ.
    EXPECT_LT(glm::length(Vec2(destination.x - goal.x, destination.z - goal.z)), 0.5f);
    EXPECT_EQ(grabbed.size(), 1u);
    EXPECT_TRUE(c.player->IsAlive());
    hunter.OnGrab.RemoveListener(&grabbed);
}

TEST_F(CollectMatchScenarioTest, TheCountdownRunningOutLosesTheMatch) {
    CloseTheIntro();
    CollectGameController& c = *C();
    CollectModePlayScreen& screen = *CollectModePlayScreen::Instance();
    ASSERT_TRUE(RunUntil([&] { return screen.timer->IsCounting(); }, 60));
    // Taken when the countdown starts, so the tour and the intro are not part of the measured
    // time.
    const float start = Time::time();
    // Standing still the whole time: a prop the hunter passes by.
    ASSERT_TRUE(PlayedTo("CollectGameControllerLoseState", static_cast<float>(c.mapConfig->runTime) + 3.f));
    // The loss comes one second after the countdown's end: a run time of 60 s gives 61 s. The wait
    // above allows 3 s extra, so a late loss fails here with its time shown.
    EXPECT_NEAR(Time::time() - start, static_cast<float>(c.mapConfig->runTime) + 1.f, 0.05f);
    // Tells this loss from a catch, which reaches the same state with the flag set.
    EXPECT_FALSE(static_cast<CollectGameControllerLoseState*>(c.CurrentState())->GetCaught());
    EXPECT_TRUE(c.player->IsAlive());
    EXPECT_FALSE(c.botHunter->IsPatrolling()) << "the hunter halts";
    RunFor(1.6f);
    EXPECT_EQ(loseScreens, 1);
    // Filled in by the lose recorder, which shows that the bots were handed to the screen in full
    // number.
    EXPECT_EQ(listedBots, static_cast<int>(c.botHiders.size()));
}
}  // namespace

// Classic matches with the player as the first-person hunter, played headless on the one-room
// fixture map (two bots, three real props) through the hunter play screen: the start overlay and
// the set-up freeze, scanning and grabbing (the ring, the zoom, the countdown held), and both
// endings. The role screen is the start state's hook; the result screens are recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/fx/OutlineHighlight.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/autoplay/MatchRunner.h"
#include "game/bots/BotHider.h"
#include "game/characters/CharacterEvents.h"
#include "game/characters/CharacterName.h"
#include "game/characters/PlayerHunter.h"
#include "game/characters/Prop.h"
#include "game/characters/PropToggle.h"
#include "game/collect/CollectGameController.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/MapConfig.h"
#include "game/match/GameController.h"
#include "game/match/GameControllerBeHunterState.h"
#include "game/match/Map.h"
#include "game/match/MatchScreens.h"
#include "game/match/Trampoline.h"
#include "game/progression/HunterSkinManager.h"
#include "game/ui/HiderStatus.h"
#include "game/ui/HunterPlayScreen.h"
#include "game/ui/HunterSearchingScreen.h"
#include "game/ui/Timer.h"
#include "support/GameFixture.h"

namespace {
// Plays whole matches through a fixture that boots the game, hands the match to a MatchRunner and
// swaps the MatchScreens hooks for its own. StartHunting comes first, because the helpers reach
// the controller, hunter and screen through singletons; FreeHunter then waits out the set-up
// freeze. Tests start and break scans by moving the hunter with StandBefore and StandAway, and
// read the outcome from events, controller states and UI text. The ending hooks write into fixture
// fields that the tests read afterwards. Waits are bounded in frames, 60 to the second. The last
// test uses none of these helpers and leaves the play to the autopilot.
constexpr int kHouseCollectLevel = 8;

class HunterMatchScenarioTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseOneRoomHouse();
    }
    void TearDown() override {
        // Two tests end with the time scale at 0. Putting it back here, which gtest does even
        // after a failed ASSERT, keeps the stopped clock from carrying over into the next test.
        Time::SetTimeScale(1.f);
        GameFixture::TearDown();
    }

    // Boots, plays the house as hunter and runs until the hunter phase has begun. From a collect
    // level: the saved level is the house's collect level, so the game starts in that scene.
    enum class StartFrom { FirstLevel, CollectLevel };
    void StartHunting(StartFrom from = StartFrom::FirstLevel) {
        Boot();
        if (from == StartFrom::CollectLevel) {
            ASSERT_TRUE(RunUntil([] {
                auto gm = Singleton<GameManager>::Instance();
                return gm && gm->IsMapLoaded();
            }));
            auto gm = Singleton<GameManager>::Instance();
            // The record and the load get the same level, so the saved level really is a collect
            // one when the match is asked for below.
            gm->data.user.level = kHouseCollectLevel;
            gm->LoadLevel(kHouseCollectLevel, true, {});
            // Waiting for the collect controller alone is not enough: the classic one must be
            // absent too, or the wait for the init state below could be met by an old match.
            ASSERT_TRUE(RunUntil(
                [] { return CollectGameController::Instance() && !GameController::Instance(); }, 60 * 20));
        }
        GameObject* go = GameObject::Create("MatchRunner");
        // The runner has to outlive the scene change that brings in the match, above all when the
        // game stands in a collect scene.
        SceneManager::DontDestroyOnLoad(go);
        runner = go->AddComponent<MatchRunner>();
        // No role is given here; the role hook set below picks the hunter.
        runner->options = {.map = "house", .level = 4};
        runner->print = [](const std::string&) {};
        ASSERT_TRUE(RunUntil([&] { return InState("GameControllerInitState"); }, 60 * 20));
        // The hooks go in while the match is still in its init state: late enough for Controller()
        // to be there, early enough to be in place before the start state asks for a role.
        MatchScreens& screens = MatchScreens::Get();
        screens.showRoleSelection = [this] { Controller()->SelectHunter(HunterSkin::Default); };
        screens.showLoseScreen = [this](IProp* player, const std::vector<IProp*>& bots) {
            loseShown = true;
            losePlayer = player;
            loseRows = bots.size();
        };
        screens.showVictoryScreen = [this](IProp* player, const std::vector<IProp*>& bots, int coins) {
            victoryShown = true;
            victoryPlayer = player;
            // The list is copied, not just counted as in the lose hook, because a test compares
            // its order with the order of the finds.
            victoryRows = bots;
            victoryCoins = coins;
        };
        ASSERT_TRUE(RunUntil([&] { return InState("GameControllerBeHunterState"); }, 60 * 40));
        // Game time of the frame in which the hunter state was first seen. The set-up test
        // measures the freeze from here, however many frames it has used in between.
        hunterStart = Time::time();
    }
    // Past the set-up: the hunter is free.
    PlayerHunter* FreeHunter() {
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function that returns void
        // and this one returns the hunter.
        EXPECT_TRUE(RunUntil([&] { return Hunter() && !Hunter()->IsGettingProp(); }, 60 * 5));
        return Hunter();
    }
    GameController* Controller() { return GameController::Instance().get(); }
    // Null while there is no controller or no hunter yet, so it can be polled from RunUntil before
    // the match has set itself up.
    PlayerHunter* Hunter() { return Controller() ? Controller()->playerHunter.get() : nullptr; }
    HunterPlayScreen* Screen() { return HunterPlayScreen::Instance().get(); }
    Timer* Countdown() { return Screen() ? Screen()->timer.get() : nullptr; }
    std::string TimerText() { return UiQuery::TextOf("HunterPlayScreen/Timer/Text").value_or("?"); }
    float Ring() { return UiQuery::FillOf("HunterPlayScreen/Loading").value_or(-1.f); }
    bool InState(const char* name) { return Controller() && Controller()->CurrentStateName() == name; }

    // Stands the hunter a step away from `thing`, looking at it, so the volume takes it in.
    void StandBefore(IProp* thing, float distance = 1.2f) {
        const Vec3 at = thing->Trans()->position();
        // Keeps the hunter on the side it already stands on, measured flat. With the thing at (2,
        // 0, 0) and the hunter at (5, 1, 4), away is (3, 0, 4), normalized (0.6, 0, 0.8), and the
        // hunter lands at (2.72, 1, 0.96) for a distance of 1.2. Its own height is kept.
        Vec3 away = Hunter()->transform()->position() - at;
        away.y = 0.f;
        // Straight above or below the thing there is no flat direction to normalize, which would
        // divide by zero, so a fixed side is taken.
        away = glm::length(away) > 1e-3f ? glm::normalize(away) : Vec3(-1.f, 0.f, 0.f);
        Hunter()->transform()->SetPosition(Vec3(at.x, Hunter()->transform()->position().y, at.z) +
                                           away * distance);
        Hunter()->Face(at + Vec3(0.f, 0.5f, 0.f));
    }
    void StandAway() {
        // Back to the spawn point, looking level along -z at 1.6 above it. Tests use this to take
        // the hunter's volume off whatever it was scanning.
        Hunter()->transform()->SetPosition(Controller()->map->playerHunterSpawn->position());
        Hunter()->Face(Controller()->map->playerHunterSpawn->position() + Vec3(0.f, 1.6f, -3.f));
    }
    std::vector<Prop*> RealProps() { return Controller()->map->GetComponentsInChildren<Prop>(); }
    // Walks up the parents. A transform counts as under itself, and a null one is under nothing.
    static bool Under(const Transform* t, const Transform* ancestor) {
        for (; t; t = t->parent())
            if (t == ancestor) return true;
        return false;
    }

    Ref<MatchRunner> runner;
    float hunterStart = 0.f;
    bool loseShown = false, victoryShown = false;
    // These start null and the tests expect null after an ending as well, so only loseShown and
    // victoryShown tell a hook that ran from one that did not.
    IProp *losePlayer = nullptr, *victoryPlayer = nullptr;
    size_t loseRows = 0;
    std::vector<IProp*> victoryRows;
    int victoryCoins = 0;
};

TEST_F(HunterMatchScenarioTest, TheSetUpPlacesEveryBotAsADifferentPropAndFreezesTheHunter) {
    StartHunting();
    // The stick is pushed from before the freeze ends, so standing still proves the freeze and the
    // later walk needs no new input.
    SetAxis("Vertical", 1.f);
    ASSERT_TRUE(RunUntil([&] { return Hunter() != nullptr; }, 60));
    const Vec3 spawn = Hunter()->transform()->position();
    const int propLayer = LayerMask::NameToLayer(Controller()->propLayerName);
    std::set<const PropConfig*> worn;
    for (const Ref<BotHider>& bot : Controller()->botHiders) {
        EXPECT_TRUE(bot->GetPropToggle()->IsProp());
        EXPECT_FALSE(bot->GetPropToggle()->PropCollider()->isTrigger()) << "solid like a real prop";
        EXPECT_EQ(bot->gameObject()->layer(), propLayer);
        // The set holds config pointers, so two bots wearing the same prop would leave it smaller
        // than the list of bots.
        worn.insert(bot->GetPropToggle()->GetPropConfig());
    }
    EXPECT_EQ(worn.size(), Controller()->botHiders.size()) << "every bot a different prop";
    // Hidden bots and real props look alike: the same layer, the same outline.
    const OutlineHighlight* bots =
        Controller()->botHiders.front()->GetPropToggle()->propHighlightEffect.get();
    for (Prop* prop : RealProps()) {
        EXPECT_EQ(prop->gameObject()->layer(), propLayer);
        const auto* outline = prop->GetComponent<OutlineHighlight>();
        ASSERT_NE(outline, nullptr);
        EXPECT_TRUE(outline->highlighted() && bots->highlighted());
        EXPECT_EQ(outline->color(), bots->color());
        EXPECT_FLOAT_EQ(outline->width(), bots->width());
        EXPECT_LT(outline->width(), 0.1f) << "metres: a rim, not a hull round the room";
    }
    EXPECT_FALSE(UiQuery::IsVisible("HunterPlayScreen/Timer")) << "no countdown during the set-up";

    // Stops 0.3 s before the set-up ends, less the time already spent. Were the set-up 3 s long
    // with 0.2 s gone, this would run 2.5 s and stop at 2.7; the 0.6 s further down then ends at
    // 3.3, just past the release.
    RunFor(GameControllerBeHunterState::kPlaceSeconds + GameControllerBeHunterState::kFreezeSeconds - 0.3f -
           (Time::time() - hunterStart));
    EXPECT_TRUE(Hunter()->IsGettingProp());
    EXPECT_LT(glm::distance(Hunter()->transform()->position(), spawn), 1e-3f) << "frozen for the set-up";
    RunFor(0.6f);
    EXPECT_FALSE(Hunter()->IsGettingProp());
    EXPECT_GT(glm::distance(Hunter()->transform()->position(), spawn), 0.5f) << "walks once free";
    EXPECT_TRUE(Countdown()->IsCounting()) << "the hunt's countdown runs once the hunter is free";
    // Some 0.3 s into the count the text still shows the full hunt time, as the first second has
    // not passed.
    EXPECT_EQ(TimerText(), std::to_string(Controller()->mapConfig->huntTime));
    ReleaseAxis("Vertical");

    // The pitch holds its range however long the stick is held.
    SetAxis("VerticalRot", 1.f);
    RunFor(3.f);
    EXPECT_FLOAT_EQ(Hunter()->TargetXRot(), PlayerHunter::kMinPitch);
    // Starts from the lower limit, so these 3 s have to cross the whole range before the upper
    // limit can hold.
    SetAxis("VerticalRot", -1.f);
    RunFor(3.f);
    EXPECT_FLOAT_EQ(Hunter()->TargetXRot(), PlayerHunter::kMaxPitch);
    ReleaseAxis("VerticalRot");
}

TEST_F(HunterMatchScenarioTest, AMatchAskedForWhileTheSavedLevelIsACollectOneStillStarts) {
    // Much of the check lies in StartHunting's own waits. A failed ASSERT there returns only from
    // the helper, so the state is checked again here.
    StartHunting(StartFrom::CollectLevel);
    EXPECT_TRUE(InState("GameControllerBeHunterState"));
    EXPECT_FALSE(runner->Finished()) << runner->Result();
}

TEST_F(HunterMatchScenarioTest, TheStartOverlayCountsThreeToZeroThenTheFirstTimeTutorialShows) {
    StartHunting();
    GameObject* overlay = Screen()->overlay->gameObject();
    ASSERT_TRUE(overlay->activeInHierarchy());
    std::vector<std::string> shown;
    bool tutDuringOverlay = false;
    const double start = Time::realtimeAsDouble();
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string text = UiQuery::TextOf("HunterPlayScreen/Overlay/CountDown").value_or("");
            // Only changes are kept, so the list is the sequence of texts and not one entry per
            // frame.
            if (shown.empty() || shown.back() != text) shown.push_back(text);
            // Comes before the tutorial check, so a tutorial that appears in the very frame the
            // overlay closes does not count as shown during it.
            if (!overlay->activeInHierarchy()) return true;
            tutDuringOverlay |= UiQuery::IsVisible("HunterPlayScreen/Tut");
            return false;
        },
        60 * 4));
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_NEAR(Time::realtimeAsDouble() - start, 2.4, 3.0 / 60.0) << "0.2 s in, 2 s of count, 0.2 s out";
    EXPECT_FALSE(tutDuringOverlay);
    EXPECT_TRUE(UiQuery::IsVisible("HunterPlayScreen/Tut")) << "a first-time hunter gets the tutorial";
}

TEST_F(HunterMatchScenarioTest, ScanningEachHiderGrabsAndEatsItAndTheLastOneWins) {
    StartHunting();
    PlayerHunter* hunter = FreeHunter();
    std::vector<IProp*> found;
    double lastFind = 0.0;
    CharacterEvents::Instance()->OnPlayerFoundHider.AddListener(this, [&](IProp* p) {
        found.push_back(p);
        lastFind = Time::realtimeAsDouble();
    });
    ASSERT_EQ(Screen()->hiderStatuses.size(), Controller()->botHiders.size()) << "one icon per hider";
    // The volume holds one thing at a time: a real prop beside a hider may be taken first.
    for (int tries = 0; found.size() < Controller()->botHiders.size() && tries < 8; ++tries) {
        BotHider* bot = nullptr;
        for (const Ref<BotHider>& b : Controller()->botHiders)
            if (b->IsAlive()) bot = b.get();
        StandBefore(bot);
        ASSERT_TRUE(RunUntil([&] { return hunter->CurrentProp() != nullptr; }, 10)) << "in the volume";
        // May be a real prop standing near the chosen bot, so everything below follows what is
        // held and not the bot.
        IProp* held = hunter->CurrentProp();
        const size_t foundBefore = found.size();
        const double scanStart = Time::realtimeAsDouble();
        RunFor(hunter->scanTime * 0.5f);
        EXPECT_LT(hunter->Fov(), hunter->InitFov()) << "zooms in while scanning";
        EXPECT_NEAR(Ring(), 0.5f, 0.05f) << "the ring fills with the scan";
        ASSERT_TRUE(RunUntil([&] { return hunter->IsGettingProp(); }, 60 * 3));
        EXPECT_NEAR(Time::realtimeAsDouble() - scanStart, hunter->scanTime, 2.0 / 60.0);
        EXPECT_FLOAT_EQ(Ring(), 0.f) << "the ring empties as the grab begins";
        // The countdown holds for the whole grab.
        const std::string text = TimerText();
        bool heldThroughout = true;
        std::string announced;
        ASSERT_TRUE(RunUntil(
            [&] {
                heldThroughout &= Countdown()->IsPaused() && TimerText() == text;
                // Read in the frame the find is first seen, because the announcement clears by
                // itself and could be gone by the time the held thing is switched off.
                if (found.size() > foundBefore && announced.empty())
                    announced = UiQuery::TextOf("HunterPlayScreen/FoundNotif").value_or("");
                return !held->Trans()->gameObject()->activeSelf();
            },
            60 * 5));
        EXPECT_TRUE(heldThroughout);
        if (held->IsFakeProp()) {
            EXPECT_FALSE(held->IsAlive()) << "eaten";
            ASSERT_EQ(found.size(), foundBefore + 1);
            EXPECT_EQ(found.back(), held);
            // The number of finds before this one is also the index of its icon: the first find
            // has foundBefore 0 and marks icon 0.
            EXPECT_TRUE(Screen()->hiderStatuses[foundBefore]->IsDead()) << "icons tick off in order";
            EXPECT_EQ(announced, held->GetCharacterName()->Name() + "\nFound!");
        }
        // Must come before the wait for release: after the last find the hunter stays stopped for
        // good, and that wait would time out.
        if (found.size() == Controller()->botHiders.size()) break;
        ASSERT_TRUE(RunUntil([&] { return !hunter->IsGettingProp(); }, 60 * 3));
        EXPECT_FALSE(Countdown()->IsPaused()) << "the countdown goes on after the grab";
        // Empties the volume between passes, so the next CurrentProp seen belongs to a new scan.
        StandAway();
        RunFor(0.1f);
    }
    ASSERT_EQ(found.size(), Controller()->botHiders.size());
    ASSERT_TRUE(RunUntil([&] { return InState("GameControllerHunterWinState"); }, 60 * 3));
    // Counted from the find event, not from the end of the grab.
    EXPECT_NEAR(Time::realtimeAsDouble() - lastFind, HunterPlayScreen::kWinSeconds, 2.0 / 60.0);
    EXPECT_FALSE(LiveSingleton<GameManager>()->data.user.isFirstTimePlayHunter);
    EXPECT_FALSE(victoryShown) << "the victory screen waits for the hunter's celebration";
    RunFor(2.1f);
    EXPECT_TRUE(victoryShown);
    EXPECT_EQ(victoryPlayer, nullptr);
    EXPECT_EQ(victoryRows, found) << "the found hiders, in the order found";
    EXPECT_EQ(victoryCoins, 100);
    EXPECT_TRUE(hunter->IsGettingProp()) << "stopped for good";
}

TEST_F(HunterMatchScenarioTest, WalkingOffCancelsTheScanAndComingBackRestartsIt) {
    StartHunting();
    PlayerHunter* hunter = FreeHunter();
    Prop* prop = RealProps().front();
    StandBefore(prop);
    ASSERT_TRUE(RunUntil([&] { return hunter->CurrentProp() == prop; }, 10));
    RunFor(hunter->scanTime * 0.6f);
    EXPECT_GT(Ring(), 0.5f);
    StandAway();
    ASSERT_TRUE(RunUntil([&] { return hunter->CurrentProp() == nullptr; }, 10));
    EXPECT_FLOAT_EQ(Ring(), 0.f) << "a scan stopped half way empties the ring";
    RunFor(PlayerHunter::kFovRestoreSeconds * 0.5f);
    EXPECT_LT(hunter->Fov(), hunter->InitFov()) << "the zoom eases back";
    RunFor(PlayerHunter::kFovRestoreSeconds * 0.5f + 1.f / 60.f);
    EXPECT_FLOAT_EQ(hunter->Fov(), hunter->InitFov()) << "the zoom is restored in 0.15 s";
    // The broken scan had 0.4 of its time left, so a grab still pending would have fired within
    // this full scan time.
    RunFor(hunter->scanTime);
    EXPECT_FALSE(hunter->IsGettingProp()) << "the pending grab was cancelled";

    StandBefore(prop);
    ASSERT_TRUE(RunUntil([&] { return hunter->CurrentProp() == prop; }, 10));
    EXPECT_LT(Ring(), 0.05f) << "the next scan starts from empty";
    // 0.8 is more than the 0.4 left over from the first scan: a resumed scan would have grabbed by
    // now, while a fresh one has not.
    RunFor(hunter->scanTime * 0.8f);
    EXPECT_FALSE(hunter->IsGettingProp()) << "a full scan again, not the rest of the first";
    ASSERT_TRUE(RunUntil([&] { return hunter->IsGettingProp(); }, 60));
}

TEST_F(HunterMatchScenarioTest, ASecondThingTouchingTheVolumeDuringAScanStartsNothing) {
    StartHunting();
    PlayerHunter* hunter = FreeHunter();
    std::vector<Prop*> props = RealProps();
    ASSERT_GE(props.size(), 2u);
    int scansStarted = 0;
    // Added before the hunter is placed, so the first scan is counted and a second start would
    // make it 2.
    CharacterEvents::Instance()->OnStartScanningProp.AddListener(this, [&](float) { ++scansStarted; });
    StandBefore(props[0]);
    ASSERT_TRUE(RunUntil([&] { return hunter->CurrentProp() == props[0]; }, 10));
    const double scanStart = Time::realtimeAsDouble();
    RunFor(hunter->scanTime * 0.3f);
    // A second prop slides into the volume beside the first.
    props[1]->transform()->SetPosition(props[0]->transform()->position() +
                                       hunter->transform()->right() * 0.3f);
    RunFor(hunter->scanTime * 0.3f);
    EXPECT_EQ(scansStarted, 1);
    EXPECT_EQ(hunter->CurrentProp(), props[0]);
    ASSERT_TRUE(RunUntil([&] { return hunter->IsGettingProp(); }, 60 * 2));
    // Had the second prop restarted the scan at 0.3 of its time, the grab would come at 1.3 scan
    // times from scanStart.
    EXPECT_NEAR(Time::realtimeAsDouble() - scanStart, hunter->scanTime, 2.0 / 60.0)
        << "the first scan's time";
    EXPECT_EQ(hunter->CurrentProp(), props[0]) << "the first thing is the one grabbed";
}

TEST_F(HunterMatchScenarioTest, AGrabbedRealPropIsThrownAndSwitchedOffHalfASecondAfterTheThrow) {
    StartHunting();
    PlayerHunter* hunter = FreeHunter();
    Prop* prop = RealProps().front();
    StandBefore(prop);
    ASSERT_TRUE(RunUntil([&] { return hunter->IsGettingProp(); }, 60 * 3));
    // The throw clip's event throws; the prop goes half a second after the throw began.
    Animator* hands = hunter->fpvSkinManager->CurrentSkin().animator.get();
    ASSERT_TRUE(RunUntil([&] { return hands->currentStateName() == "Throw"; }, 60 * 4));
    const float throwStart = Time::time();
    EXPECT_TRUE(prop->rb->isKinematic()) << "still in the hand";
    // The body is kinematic while the hand carries it, and turning dynamic marks the moment of the
    // throw.
    ASSERT_TRUE(RunUntil([&] { return !prop->rb->isKinematic(); }, 60)) << "thrown";
    EXPECT_TRUE(prop->gameObject()->activeSelf());
    EXPECT_FALSE(Under(prop->transform(), hunter->transform())) << "out of the hand";
    ASSERT_TRUE(RunUntil([&] { return !prop->gameObject()->activeSelf(); }, 60)) << "then switched off";
    // Measured from the start of the throw clip, not from the moment the prop left the hand.
    EXPECT_NEAR(Time::time() - throwStart, 0.5f, 1.5f / 60.f);
    // The prop goes first and the hunter is freed after it, and the countdown stays held until
    // that release.
    EXPECT_TRUE(Countdown()->IsPaused());
    ASSERT_TRUE(RunUntil([&] { return !hunter->IsGettingProp(); }, 60));
    EXPECT_FALSE(Countdown()->IsPaused()) << "the countdown goes on after the grab";
    EXPECT_TRUE(InState("GameControllerBeHunterState")) << "a real prop wins nothing";
}

TEST_F(HunterMatchScenarioTest, TheScanRunsOnRealTime) {
    StartHunting();
    PlayerHunter* hunter = FreeHunter();
    StandBefore(Controller()->botHiders.front().get());
    ASSERT_TRUE(RunUntil([&] { return hunter->CurrentProp() != nullptr; }, 10));
    // Stopped only once the scan is under way, so the rest of it has to run without game time.
    Time::SetTimeScale(0.f);
    RunFor(hunter->scanTime + 0.1f);
    EXPECT_TRUE(hunter->IsGettingProp()) << "the grab began with the game's time stopped";
}

TEST_F(HunterMatchScenarioTest, TheCountdownRunningOutLosesWithNoPlayerRow) {
    StartHunting();
    FreeHunter();
    const int huntTime = Controller()->mapConfig->huntTime;
    ASSERT_TRUE(RunUntil([&] { return Countdown()->IsCounting(); }, 10));
    const float countStart = Time::time();
    ASSERT_TRUE(RunUntil([&] { return InState("GameControllerHunterLoseState"); }, 60 * (huntTime + 3)));
    // The text counts from huntTime down to 0 and each number stands for a second: a hunt time of
    // 30 shows 31 numbers and ends after 31 s.
    EXPECT_NEAR(Time::time() - countStart, static_cast<float>(huntTime + 1), 2.f / 60.f)
        << "one second after 0 showed";
    EXPECT_TRUE(loseShown);
    EXPECT_EQ(losePlayer, nullptr);
    EXPECT_EQ(loseRows, Controller()->botHiders.size());
    EXPECT_TRUE(LiveSingleton<GameManager>()->data.user.isFirstTimePlayHunter) << "only a win changes it";
    // The return value is not needed, because the check of the result text below fails if the
    // runner has not finished.
    RunUntil([&] { return runner->Finished(); }, 10);
    EXPECT_EQ(runner->Result().rfind("result=HunterLose map=House level=4 ", 0), 0u) << runner->Result();
}

TEST_F(HunterMatchScenarioTest, AJumpPadFliesTheHunterToItsDestinationWithItsLegsAtRest) {
    StartHunting();
    PlayerHunter* hunter = FreeHunter();
    StandAway();
    // A pad a step ahead of the hunter, landing on the far side of the room.
    Transform* t = hunter->transform();
    // Flattened, so the pad lies ahead on the floor whatever the hunter's pitch.
    Vec3 ahead = t->forward();
    ahead.y = 0.f;
    ahead = glm::normalize(ahead);
    GameObject* pad = GameObject::Create("Pad", Controller()->mapContainer.get());
    pad->SetTag(std::string(Trampoline::kTag));
    // The box is 0.6 high and raised by 0.3, so its bottom is level with the hunter's position. At
    // 1.2 ahead and 1 deep, it begins 0.7 in front of the hunter.
    pad->transform()->SetPosition(t->position() + ahead * 1.2f + Vec3(0.f, 0.3f, 0.f));
    auto* box = pad->AddComponent<BoxCollider>();
    box->SetSize(Vec3(1.f, 0.6f, 1.f));
    box->SetIsTrigger(true);
    GameObject* landing = GameObject::Create("Landing", Controller()->mapContainer.get());
    // The cross product of ahead and up points right, so subtracting it puts the landing 1.5 to
    // the left. That is outside the pad, and pushing the stick forward could not reach it on foot.
    landing->transform()->SetPosition(Vec3(t->position().x, t->position().y, t->position().z) + ahead * 0.2f -
                                      glm::cross(ahead, Vec3(0.f, 1.f, 0.f)) * 1.5f);
    pad->AddComponent<Trampoline>()->destination = landing->transform();
    const Vec3 goal = landing->transform()->position();

    SetAxis("Vertical", 1.f);  // walks onto the pad and keeps pushing
    ASSERT_TRUE(RunUntil([&] { return hunter->IsJumping(); }, 60 * 2)) << "the pad launches the hunter";
    ASSERT_TRUE(RunUntil([&] { return !hunter->IsJumping(); }, 60 * 2));
    // Read as soon as the jump ends, before the stick, still pushed, can walk the hunter off.
    // Height is left out.
    EXPECT_LT(glm::length(Vec2(t->position().x - goal.x, t->position().z - goal.z)), 0.05f)
        << "the stick does not steer the flight";
    ReleaseAxis("Vertical");
}

TEST_F(HunterMatchScenarioTest, ANewAnnouncementReplacesTheLastAndClearsOneAndAHalfSecondsLater) {
    StartHunting();
    Screen()->FoundNotif("Mia");
    RunFor(1.f);
    Screen()->FoundNotif("Leo");
    EXPECT_EQ(UiQuery::TextOf("HunterPlayScreen/FoundNotif"), "Leo\nFound!");
    Time::SetTimeScale(0.f);  // real time: a stopped game does not hold it
    // This ends 2.4 s after Mia and 1.4 s after Leo. Mia's own wait would have cleared the text by
    // now, so seeing Leo shows that it was replaced; 0.2 s more passes Leo's 1.5 s.
    RunFor(HunterSearchingScreen::kFoundNotifSeconds - 0.1f);
    EXPECT_EQ(UiQuery::TextOf("HunterPlayScreen/FoundNotif"), "Leo\nFound!") << "the wait restarted";
    RunFor(0.2f);
    EXPECT_EQ(UiQuery::TextOf("HunterPlayScreen/FoundNotif"), "");
}
// `hideseek match --role hunter` from a first start: the autopilot plays through to a result, and
// the consent popup that a first start raises (covered for a while by what comes over it) is
// answered without a warning a frame.
TEST_F(HunterMatchScenarioTest, TheHunterAutopilotPlaysAFirstStartToAResultQuietly) {
    // Created before Boot, so the lines logged during the start are captured too.
    LogCapture log;
    Boot();
    GameObject* go = GameObject::Create("MatchRunner");
    SceneManager::DontDestroyOnLoad(go);
    runner = go->AddComponent<MatchRunner>();
    // Here the role is set in the options and no screen hook is replaced, so the runner has to get
    // through the game's own screens.
    runner->options = {.map = "house", .level = 4, .seed = 3, .role = MatchRole::Hunter};
    runner->print = [](const std::string&) {};
    ASSERT_TRUE(RunUntil([&] { return runner->Finished(); }, 60 * 60 * 6));
    // Only the start of the text is compared, so a lost hunt is as good a result as a won one.
    EXPECT_TRUE(runner->Result().starts_with("result=Hunter")) << runner->Result();
    EXPECT_EQ(runner->exitCode, 0);
    int pressWarnings = 0;
    for (const LogCapture::Line& line : log.lines())
        if (line.text.find("UiQuery::Press") != std::string::npos) ++pressWarnings;
    EXPECT_EQ(pressWarnings, 0);
}
}  // namespace

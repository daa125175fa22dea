// Whole classic matches as hider, played headless through the joystick axes and the operations
// the screens will call (the autopilot and the match runner, as `hideseek match` plays them), on
// a one-room fixture map standing in for the house (level 4) and on the shipped tutorial map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/autoplay/HiderAutopilot.h"
#include "game/autoplay/MatchRunner.h"
#include "game/bots/BotHider.h"
#include "game/bots/BotHunter.h"
#include "game/bots/ZENavAgent.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/Prop.h"
#include "game/characters/PropToggle.h"
#include "game/core/ConfigManager.h"
#include "game/core/PropConfig.h"
#include "game/core/RegionConfig.h"
#include "game/match/Door.h"
#include "game/match/GameController.h"
#include "game/match/HideRegion.h"
#include "game/match/Map.h"
#include "game/match/MatchScreens.h"
#include "game/match/TutorialLine.h"
#include "game/progression/HunterSkinManager.h"
#include "support/GameFixture.h"

namespace {
// Starts whole matches through `Start`, which writes the game settings to disk, boots the game and
// hangs a match runner on an object that outlives scene changes. The runner's printed lines are
// gathered in `lines`, from which the tests later count grabs. Each scenario then advances the
// game until a condition holds, often a named controller state, and checks the player, the bots,
// the hunter or the runner at that moment. Order matters: the settings go in before the boot, and
// the controller's members are read once a state has been reached.
struct Rates {
    float cantHidePropRate = 0.f;
    float hunterIgnoreSusRate = 0.f;
    float hideSuccessRate = 0.65f;
};

// `SetUp` puts the one-room house in place but does not boot, because each test picks its own
// options and rates and `Start` must write them out first.
class ClassicMatchScenarioTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseOneRoomHouse();
    }

    // Rates left out by the caller keep the defaults of `Rates`, so a test names just the one it
    // depends on.
    void Start(const MatchRunOptions& options, const Rates& rates = {}) {
        {
            // The inner block closes the stream at its end, so the file is complete on disk before
            // `Boot()` runs.
            std::ofstream game(dataFolder / "config/game.json");
            game << "{\"maxOfflineRemindMinute\": 720, \"hunterIgnoreSusRate\": " << rates.hunterIgnoreSusRate
                 << ", \"cantHidePropRate\": " << rates.cantHidePropRate
                 << ", \"botConfig\": {\"hideSuccessRate\": " << rates.hideSuccessRate
                 << "}, \"propHighlightProfile\": {\"outlineColor\": \"#FFD23F\", \"outlineWidth\": 4.0}}";
        }
        Boot();
        GameObject* go = GameObject::Create("MatchRunner");
        // The runner has to survive the scene changes between boot and match, as it is polled
        // until the match is over.
        SceneManager::DontDestroyOnLoad(go);
        runner = go->AddComponent<MatchRunner>();
        runner->options = options;
        runner->print = [this](const std::string& line) { lines.push_back(line); };
    }
    GameController* Controller() { return GameController::Instance().get(); }
    // False while no controller exists, so it can be polled from the boot onwards.
    bool InState(const char* name) { return Controller() && Controller()->CurrentStateName() == name; }
    bool PlayedTo(const char* state, int seconds) {
        // `RunUntil` takes a limit in steps, 60 to the second: 40 seconds become 2400 steps.
        return RunUntil([&] { return InState(state); }, seconds * 60);
    }
    // Picks the lines holding " kind=" followed by `kind`, such as "grab=You kind=Hider". The
    // match ends with the given text, so a longer kind with the same beginning would be counted
    // too.
    std::vector<std::string> Grabs(const std::string& kind) const {
        std::vector<std::string> out;
        for (const std::string& line : lines)
            if (line.find(" kind=" + kind) != std::string::npos) out.push_back(line);
        return out;
    }
    // Shares its name with the global class `Prop`, which is why code inside the fixture writes
    // `::Prop` for the type.
    const PropConfig* Prop(const std::string& name) {
        return Singleton<ConfigManager>::Instance()->gameCfg.propConfigGroup.Find(name);
    }

    Ref<MatchRunner> runner;
    std::vector<std::string> lines;
};

TEST_F(ClassicMatchScenarioTest, AHiderInAFittingPlaceOutlastsTheSearchAndWins) {
    // The other two rates stay at 0. The count of eaten bots further down relies on the hunter
    // passing over no suspicious one.
    Start({.map = "house", .level = 4, .skill = 1.f}, {.hideSuccessRate = 0.f});
    ASSERT_TRUE(RunUntil(
        [&] {
            // Asks for the hiding state as well, so that the pilot must have reached its place
            // before the search begins.
            return runner->Pilot() && runner->Pilot()->Standing() && InState("GameControllerHidingState");
        },
        60 * 40));
    Player* player = Controller()->player.get();
    ASSERT_TRUE(RunUntil([&] { return player->GetPropToggle()->IsProp(); }, 60));
    EXPECT_FALSE(player->IsSus()) << "walked into a place that fits its prop";

    ASSERT_TRUE(PlayedTo("GameControllerSearchingState", 40));
    // Suspicion is noted at the start of the search and compared by index at the end, so
    // `botHiders` must keep its size and order even when bots are eaten.
    std::vector<bool> susAtSearch;
    for (const Ref<BotHider>& bot : Controller()->botHiders) susAtSearch.push_back(bot->IsSus());
    Door* door = Controller()->map->door.get();
    ASSERT_TRUE(RunUntil([&] { return door->IsOpen(); }, 60 * 3)) << "the hunter smashes the door";

    // The animation may be over by the time the match ends, so the waiting condition also samples
    // it on each step and keeps a hit with `|=`.
    bool disappointed = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (auto hunter = Controller()->botHunter)
                disappointed |=
                    hunter->skinManager->CurrentSkin().animator->currentStateName() == "Disappointed";
            return InState("GameControllerHiderWinState");
        },
        60 * 90));
    EXPECT_TRUE(disappointed);
    EXPECT_TRUE(player->IsAlive());
    ASSERT_EQ(susAtSearch.size(), Controller()->botHiders.size());
    int eaten = 0;
    for (size_t i = 0; i < susAtSearch.size(); ++i) {
        // With suspicions of true, false, true, the first and third bot must be dead and the
        // second alive; `eaten` becomes 2, and two "Hider" lines are expected below.
        EXPECT_EQ(Controller()->botHiders[i]->IsAlive(), !susAtSearch[i]) << "bot " << i;
        eaten += susAtSearch[i] ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(Grabs("Hider").size()), eaten) << "every suspicious bot and only those";
    const auto props = Grabs("Prop");
    // With one bot eaten, at least two real props must have been grabbed to reach three.
    EXPECT_GE(props.size() + static_cast<size_t>(eaten), 3u) << "real props make up the list";
    // A grabbed prop is recognised by a rigidbody that is no longer kinematic; props without a
    // rigidbody are not counted.
    int thrown = 0;
    // Thrown props land beside the map, under the map container.
    for (::Prop* prop : Controller()->mapContainer->gameObject()->GetComponentsInChildren<::Prop>(true))
        thrown += prop->rb && !prop->rb->isKinematic() ? 1 : 0;
    EXPECT_EQ(thrown, static_cast<int>(props.size())) << "each grabbed real prop is thrown away";
    RunUntil([&] { return runner->Finished(); }, 10);
    // `rfind` with position 0 can match just at the start, so this is a prefix test and the rest
    // of the result line is free to vary.
    EXPECT_EQ(runner->Result().rfind("result=HiderWin map=House level=4 ", 0), 0u) << runner->Result();
}

TEST_F(ClassicMatchScenarioTest, AHiderWhosePropDoesNotFitIsGrabbedAndLosesAfterTheReveal) {
    Start({.map = "house", .level = 4, .skill = 0.f});
    // Stops at the init state so that the role screen's handler can be replaced before the choice
    // is made.
    ASSERT_TRUE(PlayedTo("GameControllerInitState", 20));
    // The role screen: the player picks the sofa, which fits the lounge only.
    MatchScreens::Get().showRoleSelection = [this] { Controller()->SelectHider(Prop("Sofa")); };
    ASSERT_TRUE(PlayedTo("GameControllerSearchingState", 60));
    Player* player = Controller()->player.get();
    EXPECT_EQ(player->GetPropToggle()->GetPropConfig(), Prop("Sofa"));
    EXPECT_TRUE(player->IsSus()) << "stands where the sofa does not fit";

    ASSERT_TRUE(RunUntil([&] { return !player->IsAlive(); }, 60 * 60)) << "targeted and grabbed";
    // Taken right after the step that ended the player's life, and on the real-time clock. The
    // delay until the lose state is measured against it with two frames of tolerance, about 0.033
    // s.
    const double revealed = Time::realtimeAsDouble();
    EXPECT_TRUE(player->GetPropToggle()->model->activeSelf()) << "revealed: the person shows";
    ASSERT_TRUE(PlayedTo("GameControllerHiderLoseState", 3));
    EXPECT_NEAR(Time::realtimeAsDouble() - revealed, Player::kLoseDelay, 2.0 / 60.0);
    ASSERT_FALSE(Grabs("Hider").empty());
    // Bots may have been grabbed earlier, so the last "Hider" line is the one that must name the
    // player.
    EXPECT_NE(Grabs("Hider").back().find("grab=You kind=Hider"), std::string::npos);
    RunUntil([&] { return runner->Finished(); }, 10);
    EXPECT_EQ(runner->Result().rfind("result=HiderLose map=House level=4 ", 0), 0u) << runner->Result();
}

TEST_F(ClassicMatchScenarioTest, TheFirstLevelFollowsTheGuideLineOverTheTrampolineWithoutACountdown) {
    // The runner is told not to press the hide button, which leaves the end of the hiding to the
    // test itself.
    Start({.map = "tutorial", .level = 1, .pressHideButton = false});
    ASSERT_TRUE(PlayedTo("GameControllerHidingState", 30));
    Map* map = Controller()->map.get();
    Player* player = Controller()->player.get();
    const std::vector<const PropConfig*>& tutorialProps =
        map->tutorialHideRegion->GetRegionConfig()->fitProps;
    EXPECT_NE(std::find(tutorialProps.begin(), tutorialProps.end(), player->GetPropToggle()->GetPropConfig()),
              tutorialProps.end())
        << "the prop comes from the tutorial region";
    // The tutorial region is kept apart from the ordinary list, so code that walks `hideRegions`
    // does not meet it.
    for (HideRegion* region : map->hideRegions) EXPECT_NE(region, map->tutorialHideRegion.get());

    // Both are passing events: the line is empty again once the button shows, and a jump ends on
    // landing. They are therefore collected while waiting, not checked afterwards.
    bool lineFollowed = false, jumped = false;
    const float hidingStart = Time::time();
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto& points = map->tutorialLine->line->points;
            if (!points.empty() && glm::distance(points.back(), player->Trans()->position()) < 0.1f)
                lineFollowed = true;
            jumped |= player->Movement()->isJumping;
            return Controller()->hideButtonShown;
        },
        60 * 40));
    EXPECT_TRUE(lineFollowed) << "the line ends at the player";
    EXPECT_TRUE(jumped) << "over the trampoline";
    EXPECT_FALSE(player->IsSus()) << "the region check after landing found a fitting place";
    EXPECT_TRUE(map->tutorialLine->line->points.empty()) << "the line is hidden once there";
    // No countdown: the hiding goes on past the map's hide time until the hide button is pressed.
    RunFor(static_cast<float>(Controller()->mapConfig->hideTime) + 2.f - (Time::time() - hidingStart));
    // The run above covers what is left of the hide time plus 2 s. With a hide time of 30 s and 12
    // s already spent, it lasts 20 s.
    EXPECT_TRUE(InState("GameControllerHidingState"));
    Controller()->EndHiding();
    // Checked without a step in between: `EndHiding` has to change the state before it returns.
    EXPECT_TRUE(InState("GameControllerSearchingState"));
}

TEST_F(ClassicMatchScenarioTest, TheHideButtonBeforeTheCountdownEndsHidesTheBotsWhereTheyStand) {
    Start({.map = "house", .level = 4, .pressHideEarly = true});
    ASSERT_TRUE(PlayedTo("GameControllerHidingState", 30));
    const float hidingStart = Time::time();
    ASSERT_TRUE(PlayedTo("GameControllerSearchingState", 30));
    // Proves that the button ended the hiding; reaching the search after the full hide time would
    // fail here.
    EXPECT_LT(Time::time() - hidingStart, static_cast<float>(Controller()->mapConfig->hideTime));
    std::vector<Vec3> where;
    // Positions are stored in list order and compared by index a second later, with 1 mm allowed
    // for rounding.
    for (const Ref<BotHider>& bot : Controller()->botHiders) {
        EXPECT_FALSE(bot->zeAgent->agent->enabled()) << "stopped";
        EXPECT_TRUE(bot->GetPropToggle()->IsProp()) << "in prop form";
        where.push_back(bot->Trans()->position());
    }
    RunFor(1.f);  // the hunter is still at the door
    for (size_t i = 0; i < where.size(); ++i)
        EXPECT_LT(glm::distance(where[i], Controller()->botHiders[i]->Trans()->position()), 1e-3f) << i;
}
// The tutorial's hiding phase ends only where the first map leads the player: elsewhere the
// match once ran to its 600 s stall. It is refused at once, in one line.
TEST_F(ClassicMatchScenarioTest, LevelOneOnAMapOtherThanTheFirstIsRefusedInOneLine) {
    Start({.map = "house", .level = 1});
    // The limit is 20 s of steps, so a match that started after all and stalled would fail here.
    ASSERT_TRUE(RunUntil([&] { return runner->Finished(); }, 60 * 20));
    EXPECT_EQ(runner->exitCode, 2);
    // The runner's output is captured in `lines`, so a second message of any kind would break this
    // count.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("hideseek match: level 1 is the tutorial", 0), 0u) << lines[0];
}
}  // namespace

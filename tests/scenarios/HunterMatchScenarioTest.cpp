// Classic matches with the player as the first-person hunter, played headless on the one-room
// fixture map (two bots, three real props): the set-up freeze, scanning and grabbing, and both
// endings. The role screen is the start state's hook; the hunter play screen is the stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/autoplay/MatchRunner.h"
#include "game/bots/BotHider.h"
#include "game/characters/CharacterEvents.h"
#include "game/characters/PlayerHunter.h"
#include "game/characters/Prop.h"
#include "game/characters/PropToggle.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/MapConfig.h"
#include "game/match/GameController.h"
#include "game/match/GameControllerBeHunterState.h"
#include "game/match/Map.h"
#include "game/match/MatchScreens.h"
#include "support/GameFixture.h"

namespace {
class HunterMatchScenarioTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::filesystem::copy_file(std::filesystem::path(HS_SOURCE_DIR) / "tests/fixtures/maps/one-room.json",
                                   dataFolder / "maps/house.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override {
        MatchScreens::Reset();
        Time::SetTimeScale(1.f);
        GameFixture::TearDown();
    }

    // Boots, plays the house as hunter and runs until the hunter phase has begun.
    void StartHunting() {
        Boot();
        GameObject* go = GameObject::Create("MatchRunner");
        SceneManager::DontDestroyOnLoad(go);
        runner = go->AddComponent<MatchRunner>();
        runner->options = {.map = "house", .level = 4};
        runner->print = [](const std::string&) {};
        ASSERT_TRUE(RunUntil([&] { return InState("GameControllerInitState"); }, 60 * 20));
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
            victoryRows = bots.size();
            victoryCoins = coins;
        };
        ASSERT_TRUE(RunUntil([&] { return InState("GameControllerBeHunterState"); }, 60 * 40));
        hunterStart = Time::time();
    }
    // Past the set-up: the hunter is free.
    PlayerHunter* FreeHunter() {
        EXPECT_TRUE(RunUntil([&] { return Hunter() && !Hunter()->IsGettingProp(); }, 60 * 5));
        return Hunter();
    }
    GameController* Controller() { return GameController::Instance().get(); }
    PlayerHunter* Hunter() { return Controller() ? Controller()->playerHunter.get() : nullptr; }
    GameControllerBeHunterState* Phase() {
        return dynamic_cast<GameControllerBeHunterState*>(Controller()->CurrentState());
    }
    bool InState(const char* name) { return Controller() && Controller()->CurrentStateName() == name; }

    // Stands the hunter a step away from `thing`, looking at it, so the volume takes it in.
    void StandBefore(IProp* thing, float distance = 1.2f) {
        const Vec3 at = thing->Trans()->position();
        Vec3 away = Hunter()->transform()->position() - at;
        away.y = 0.f;
        away = glm::length(away) > 1e-3f ? glm::normalize(away) : Vec3(-1.f, 0.f, 0.f);
        Hunter()->transform()->SetPosition(Vec3(at.x, Hunter()->transform()->position().y, at.z) +
                                           away * distance);
        Hunter()->Face(at + Vec3(0.f, 0.5f, 0.f));
    }
    void StandAway() {
        Hunter()->transform()->SetPosition(Controller()->map->playerHunterSpawn->position());
        Hunter()->Face(Controller()->map->playerHunterSpawn->position() + Vec3(0.f, 1.6f, -3.f));
    }
    std::vector<Prop*> RealProps() { return Controller()->map->GetComponentsInChildren<Prop>(); }

    Ref<MatchRunner> runner;
    float hunterStart = 0.f;
    bool loseShown = false, victoryShown = false;
    IProp *losePlayer = nullptr, *victoryPlayer = nullptr;
    size_t loseRows = 0, victoryRows = 0;
    int victoryCoins = 0;
};

TEST_F(HunterMatchScenarioTest, TheSetUpPlacesEveryBotAsADifferentPropAndFreezesTheHunter) {
    StartHunting();
    SetAxis("Vertical", 1.f);
    ASSERT_TRUE(RunUntil([&] { return Hunter() != nullptr; }, 60));
    const Vec3 spawn = Hunter()->transform()->position();
    const int propLayer = LayerMask::NameToLayer(Controller()->propLayerName);
    std::set<const PropConfig*> worn;
    for (const Ref<BotHider>& bot : Controller()->botHiders) {
        EXPECT_TRUE(bot->GetPropToggle()->IsProp());
        EXPECT_FALSE(bot->GetPropToggle()->PropCollider()->isTrigger()) << "solid like a real prop";
        EXPECT_EQ(bot->gameObject()->layer(), propLayer);
        worn.insert(bot->GetPropToggle()->GetPropConfig());
    }
    EXPECT_EQ(worn.size(), Controller()->botHiders.size()) << "every bot a different prop";
    for (Prop* prop : RealProps()) EXPECT_EQ(prop->gameObject()->layer(), propLayer);

    RunFor(GameControllerBeHunterState::kPlaceSeconds + GameControllerBeHunterState::kFreezeSeconds - 0.3f -
           (Time::time() - hunterStart));
    EXPECT_TRUE(Hunter()->IsGettingProp());
    EXPECT_LT(glm::distance(Hunter()->transform()->position(), spawn), 1e-3f) << "frozen for the set-up";
    RunFor(0.6f);
    EXPECT_FALSE(Hunter()->IsGettingProp());
    EXPECT_GT(glm::distance(Hunter()->transform()->position(), spawn), 0.5f) << "walks once free";
    ReleaseAxis("Vertical");

    // The pitch holds its range however long the stick is held.
    SetAxis("VerticalRot", 1.f);
    RunFor(3.f);
    EXPECT_FLOAT_EQ(Hunter()->TargetXRot(), PlayerHunter::kMinPitch);
    SetAxis("VerticalRot", -1.f);
    RunFor(3.f);
    EXPECT_FLOAT_EQ(Hunter()->TargetXRot(), PlayerHunter::kMaxPitch);
    ReleaseAxis("VerticalRot");
}

TEST_F(HunterMatchScenarioTest, ScanningEachHiderGrabsAndEatsItAndTheLastOneWins) {
    StartHunting();
    PlayerHunter* hunter = FreeHunter();
    std::vector<IProp*> found;
    CharacterEvents::Instance()->OnPlayerFoundHider.AddListener(this, [&](IProp* p) { found.push_back(p); });
    // The volume holds one thing at a time: a real prop beside a hider may be taken first.
    for (int tries = 0; found.size() < Controller()->botHiders.size() && tries < 8; ++tries) {
        BotHider* bot = nullptr;
        for (const Ref<BotHider>& b : Controller()->botHiders)
            if (b->IsAlive()) bot = b.get();
        StandBefore(bot);
        ASSERT_TRUE(RunUntil([&] { return hunter->CurrentProp() != nullptr; }, 10)) << "in the volume";
        IProp* held = hunter->CurrentProp();
        const double scanStart = Time::realtimeAsDouble();
        RunFor(hunter->scanTime * 0.5f);
        EXPECT_LT(hunter->Fov(), hunter->InitFov()) << "zooms in while scanning";
        ASSERT_TRUE(RunUntil([&] { return hunter->IsGettingProp(); }, 60 * 3));
        EXPECT_NEAR(Time::realtimeAsDouble() - scanStart, hunter->scanTime, 2.0 / 60.0);
        const float left = Phase()->TimeLeft();
        ASSERT_TRUE(RunUntil([&] { return !held->Trans()->gameObject()->activeSelf(); }, 60 * 5));
        EXPECT_FLOAT_EQ(Phase()->TimeLeft(), left) << "the countdown holds during the grab";
        if (held->IsFakeProp()) {
            EXPECT_FALSE(held->IsAlive()) << "eaten";
        }
        if (found.size() == Controller()->botHiders.size()) break;
        ASSERT_TRUE(RunUntil([&] { return !hunter->IsGettingProp(); }, 60 * 3));
        StandAway();
        RunFor(0.1f);
    }
    EXPECT_EQ(found.size(), Controller()->botHiders.size());
    ASSERT_TRUE(RunUntil([&] { return InState("GameControllerHunterWinState"); }, 60 * 3));
    EXPECT_FALSE(LiveSingleton<GameManager>()->data.user.isFirstTimePlayHunter);
    EXPECT_FALSE(victoryShown) << "the victory screen waits for the hunter's celebration";
    RunFor(2.1f);
    EXPECT_TRUE(victoryShown);
    EXPECT_EQ(victoryPlayer, nullptr);
    EXPECT_EQ(victoryRows, found.size());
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
    StandAway();
    ASSERT_TRUE(RunUntil([&] { return hunter->CurrentProp() == nullptr; }, 10));
    RunFor(PlayerHunter::kFovRestoreSeconds + 0.05f);
    EXPECT_FLOAT_EQ(hunter->Fov(), hunter->InitFov()) << "the zoom is restored";
    RunFor(hunter->scanTime);
    EXPECT_FALSE(hunter->IsGettingProp()) << "the pending grab was cancelled";

    StandBefore(prop);
    ASSERT_TRUE(RunUntil([&] { return hunter->CurrentProp() == prop; }, 10));
    RunFor(hunter->scanTime * 0.8f);
    EXPECT_FALSE(hunter->IsGettingProp()) << "a full scan again, not the rest of the first";
    ASSERT_TRUE(RunUntil([&] { return hunter->IsGettingProp(); }, 60));
}

TEST_F(HunterMatchScenarioTest, AGrabbedRealPropIsThrownAndSwitchedOff) {
    StartHunting();
    PlayerHunter* hunter = FreeHunter();
    Prop* prop = RealProps().front();
    StandBefore(prop);
    ASSERT_TRUE(RunUntil([&] { return hunter->IsGettingProp(); }, 60 * 3));
    ASSERT_TRUE(RunUntil([&] { return !prop->rb->isKinematic(); }, 60 * 4)) << "thrown";
    EXPECT_TRUE(prop->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !prop->gameObject()->activeSelf(); }, 60)) << "then switched off";
    ASSERT_TRUE(RunUntil([&] { return !hunter->IsGettingProp(); }, 60));
    EXPECT_TRUE(Phase()->TimerRunning()) << "the countdown goes on after the grab";
    EXPECT_TRUE(InState("GameControllerBeHunterState"));
}

TEST_F(HunterMatchScenarioTest, TheScanRunsOnRealTime) {
    StartHunting();
    PlayerHunter* hunter = FreeHunter();
    StandBefore(Controller()->botHiders.front().get());
    ASSERT_TRUE(RunUntil([&] { return hunter->CurrentProp() != nullptr; }, 10));
    Time::SetTimeScale(0.f);
    RunFor(hunter->scanTime + 0.1f);
    EXPECT_TRUE(hunter->IsGettingProp()) << "the grab began with the game's time stopped";
}

TEST_F(HunterMatchScenarioTest, TheCountdownRunningOutLosesWithNoPlayerRow) {
    StartHunting();
    FreeHunter();
    const int huntTime = Controller()->mapConfig->huntTime;
    ASSERT_TRUE(RunUntil([&] { return InState("GameControllerHunterLoseState"); }, 60 * (huntTime + 2)));
    EXPECT_TRUE(loseShown);
    EXPECT_EQ(losePlayer, nullptr);
    EXPECT_EQ(loseRows, Controller()->botHiders.size());
    EXPECT_TRUE(LiveSingleton<GameManager>()->data.user.isFirstTimePlayHunter) << "only a win changes it";
    RunUntil([&] { return runner->Finished(); }, 10);
    EXPECT_EQ(runner->Result().rfind("result=HunterLose map=House level=4 ", 0), 0u) << runner->Result();
}
}  // namespace

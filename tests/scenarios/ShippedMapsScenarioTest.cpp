// A classic match on every shipped map, as `hideseek match` plays it: when the search begins
// every bot hider stands hidden as its prop on the walkable floor (not stuck on the way, not in
// a wall), as the player does, and the match ends with a result.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "game/autoplay/MatchRunner.h"
#include "game/bots/BotHider.h"
#include "game/bots/ZENavAgent.h"
#include "game/characters/Player.h"
#include "game/characters/PropToggle.h"
#include "game/match/GameController.h"
#include "game/match/MatchScreens.h"
#include "support/GameFixture.h"

namespace {
// One run of the suite: the map to load and the seed handed to the match runner, kept as a pair so
// a failing case can be repeated.
struct MapCase {
    const char* map;
    uint32_t seed;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of MapCase;
// without it a failure shows the parameter as raw bytes.
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.map << ", seed " << c.seed; }

class ShippedMapsScenarioTest : public GameFixture, public ::testing::WithParamInterface<MapCase> {
protected:
    void Start(MatchRole role) {
        Boot();
        GameObject* go = GameObject::Create("MatchRunner");
        // The runner has to outlive scene loads, because the test reads its result after the
        // match.
        SceneManager::DontDestroyOnLoad(go);
        runner = go->AddComponent<MatchRunner>();
        runner->options = {.map = GetParam().map, .seed = GetParam().seed, .role = role};
        runner->print = [this](const std::string& line) { lines.push_back(line); };
    }
    GameController* Controller() { return GameController::Instance().get(); }
    // False while no controller exists, so RunUntil can poll it from the first frame.
    bool InState(const char* name) { return Controller() && Controller()->CurrentStateName() == name; }
    std::string Log() const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }
    // Within a step of the walkable floor, at its height.
    static void ExpectOnTheFloor(const Vec3& at, const std::string& who) {
        const NavMesh* mesh = NavWorld::Get() ? NavWorld::Get()->navMesh() : nullptr;
        // A failed ASSERT leaves only this helper; the caller's loop goes on to the next bot.
        ASSERT_TRUE(mesh);
        // The area argument is a bit mask, hence the shift; floor of other areas is not accepted.
        const auto hit = mesh->SamplePosition(at, 1.f, 1 << static_cast<int>(NavArea::Walkable));
        ASSERT_TRUE(hit) << who << " stands off the floor at " << at.x << ", " << at.y << ", " << at.z;
        // Sampling returns a nearby floor point, so the sideways gap tells how far off the floor
        // the character is. A hit 0.4 aside is found within the radius of 1 but fails here.
        EXPECT_LT(glm::length(Vec2(hit->position.x - at.x, hit->position.z - at.z)), 0.35f)
            << who << " stands in a wall or beyond the floor's edge";
        EXPECT_LT(std::abs(hit->position.y - at.y), 0.5f) << who << " floats or sinks";
    }

    Ref<MatchRunner> runner;
    std::vector<std::string> lines;
};

TEST_P(ShippedMapsScenarioTest, EveryBotHidesAsItsPropOnTheFloorAndTheMatchEnds) {
    Start(MatchRole::Hider);
    // 5400 frames of 1/60 s, so 90 s of game time.
    ASSERT_TRUE(RunUntil([&] { return InState("GameControllerSearchingState"); }, 60 * 90)) << Log();
    // With no bots the loop below would pass without checking anything.
    ASSERT_FALSE(Controller()->botHiders.empty());
    for (const Ref<BotHider>& bot : Controller()->botHiders) {
        const std::string who = bot->gameObject()->name();
        EXPECT_TRUE(bot->GetPropToggle()->IsProp()) << who << " is not hidden when the search begins";
        EXPECT_FALSE(bot->zeAgent->agent->enabled()) << who << " still walks";
        ExpectOnTheFloor(bot->Trans()->position(), who);
    }
    ExpectOnTheFloor(Controller()->player->transform()->position(), "the player");
    // 300 s of game time, well above RunUntil's default of 6000 frames (100 s).
    ASSERT_TRUE(RunUntil([&] { return runner->Finished(); }, 60 * 300)) << Log();
    EXPECT_EQ(runner->exitCode, 0) << runner->Result();
    EXPECT_TRUE(runner->Result().starts_with("result=Hider")) << runner->Result();
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMapsScenarioTest,
                         ::testing::Values(MapCase{"tutorial", 11}, MapCase{"house", 12},
                                           MapCase{"office", 13}, MapCase{"warehouse", 14}),
                         [](const ::testing::TestParamInfo<MapCase>& test) {
                             // The map name becomes the test name, which must be unique: a second
                             // seed for the same map needs a different name here.
                             return std::string(test.param.map);
                         });
}  // namespace

// Agents in company: arriving where others stand, several sent to one point, passing in a door
// or a corridor, standing once arrived. (The shipped maps' sweep in tests/game/bots adds lone
// agents of every avoidance priority in the maps' corners.)
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavCrowdRoom.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "support/EngineFixture.h"

namespace {
// Distance over the ground: height is left out, so a small offset above the floor doesn't count
// against an agent.
float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
float SpeedOf(const NavMeshAgent* a) { return glm::length(a->velocity()); }

// How often the speed crosses 0.1 m/s: a bot takes its person form above it and its prop below.
struct MoveFlips {
    // Starts at rest, so setting off counts as the first flip and one clean walk makes two.
    bool moving = false;
    int count = 0;
    // Compares with the previous call, so it has to be called as the frames go by: speeds of 0, 1,
    // 1 and 0.05 give a count of 2.
    void Watch(const NavMeshAgent* a) {
        const bool now = SpeedOf(a) > 0.1f;
        count += now != moving ? 1 : 0;
        moving = now;
    }
};
}  // namespace

class NavCrowdTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        world = engine->AddSystem(std::make_unique<NavWorld>());
        world->SetNavMesh(NavCrowdRoom::Build());
        // A fatal failure here makes gtest skip the test body, so the tests can rely on a mesh.
        ASSERT_NE(world->navMesh(), nullptr);
    }
    // The position is set before the component is added, so the agent starts out where it is meant
    // to stand. The default radius is the 0.3 m the room's mesh is built for.
    NavMeshAgent* Spawn(const Vec3& at, float stop = 0.2f, int priority = 50, float radius = 0.3f) {
        GameObject* go = GameObject::Create("Bot");
        go->transform()->SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->stoppingDistance = stop;
        agent->avoidancePriority = priority;
        agent->radius = radius;
        return agent;
    }
    // A pending path rules out arrival whatever distance is left. With no path the remaining
    // distance is infinite, so an agent that was never sent anywhere doesn't count as arrived.
    static bool Arrived(const NavMeshAgent* a) {
        return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance;
    }
    // Destroys at once, so the next round of a loop doesn't meet this round's agents. The list is
    // emptied because its pointers are dead afterwards.
    void Clear(std::vector<NavMeshAgent*>& agents) {
        for (NavMeshAgent* a : agents) DestroyImmediate(a->gameObject());
        agents.clear();
    }

    NavWorld* world = nullptr;
};

TEST_F(NavCrowdTest, ArrivesWithinItsStoppingDistanceWhileOthersStandNearTheEnd) {
    const Vec3 goal{-4.f, 0.f, 0.f};
    // Beside the way in, at 1, 1.8 and 2.5 m from the end.
    const std::vector<Vec3> bystanders{{-3.f, 0.f, 0.3f}, {-5.6f, 0.f, -0.6f}, {-4.2f, 0.f, -2.5f}};
    for (const float stop : {0.f, 0.2f, 0.5f, 1.f}) {
        SCOPED_TRACE(testing::Message() << "stopping distance " << stop);
        std::vector<NavMeshAgent*> agents;
        // The bystanders get no destination: they are bodies in the way, not walkers.
        for (const Vec3& at : bystanders) agents.push_back(Spawn(at, 0.f));
        NavMeshAgent* walker = Spawn({-4.f, 0.f, 5.f}, stop);
        agents.push_back(walker);
        Step();
        ASSERT_TRUE(walker->SetDestination(goal));
        ASSERT_TRUE(RunUntil([&] { return Arrived(walker); }, 60 * 10));
        // Arrived goes by the agent's own remaining distance, and this holds it to the real
        // position, with 2 cm to spare.
        EXPECT_LE(Flat(walker->transform()->position(), goal), stop + 0.02f);
        // Checked with no further step: an agent that reports arrival has already halted and isn't
        // still coasting.
        EXPECT_LT(SpeedOf(walker), 1e-3f);
        EXPECT_EQ(walker->pathStatus(), NavMeshPathStatus::Complete);

        // A further second shows that the arrival lasts, with 5 cm allowed for being pushed by
        // neighbours.
        const Vec3 stood = walker->transform()->position();
        RunFor(1.f);
        EXPECT_TRUE(Arrived(walker));
        EXPECT_LT(Flat(walker->transform()->position(), stood), 0.05f);
        EXPECT_LT(SpeedOf(walker), 0.01f);
        Clear(agents);
    }
}

TEST_F(NavCrowdTest, AgentsSentToOnePointAllComeToRestNearIt) {
    const Vec3 goal{-4.f, 0.f, 0.f};
    const std::vector<Vec3> starts{{-4.f, 0.f, 4.f}, {-4.f, 0.f, -4.f}, {-1.f, 0.f, 1.f}, {-7.f, 0.f, 1.5f}};
    struct Case {
        int count;
        float stop;
    };
    for (const Case c : {Case{2, 0.f}, Case{2, 0.2f}, Case{4, 0.2f}}) {
        SCOPED_TRACE(testing::Message() << c.count << " agents, stopping distance " << c.stop);
        std::vector<NavMeshAgent*> agents;
        // A case with two agents uses the first two starts. Priorities run 20, 40, 60, 80, so no
        // two agents of a case are equals.
        for (int i = 0; i < c.count; ++i) agents.push_back(Spawn(starts[i], c.stop, 20 + 20 * i));
        Step();
        for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination(goal));
        // At 60 steps a second the limit is 10 s. All have to count as arrived in the same frame.
        ASSERT_TRUE(RunUntil(
            [&] {
                for (const NavMeshAgent* a : agents)
                    if (!Arrived(a)) return false;
                return true;
            },
            60 * 10));
        RunFor(1.f);
        int there = 0;
        for (const NavMeshAgent* a : agents) {
            const Vec3 at = a->transform()->position();
            EXPECT_TRUE(Arrived(a));
            EXPECT_LT(SpeedOf(a), 0.01f);
            // Within a body or two of the point, each where it could get.
            EXPECT_LT(Flat(at, goal), c.stop + 1.3f);
            // Bodies can't share one point, so an agent may end in two ways: Complete at the goal,
            // or Partial with its destination drawn in to about where it stands. The second also
            // counts as arrived, since the distance is then measured to the new end.
            if (a->pathStatus() == NavMeshPathStatus::Complete) {
                ++there;
            } else {
                EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Partial);
                EXPECT_LT(Flat(a->destination(), at), 0.2f) << "it stopped short: that is its end now";
            }
        }
        // Without this, a round in which all of them gave up short would pass.
        EXPECT_GE(there, 1);
        Clear(agents);
    }
}

TEST_F(NavCrowdTest, TwoAgentsPassEachOtherInAOneMetreDoorOrCorridor) {
    struct Place {
        const char* name;
        Vec3 west, east;
    };
    const Place places[] = {
        {"door", {-3.f, 0.f, NavCrowdRoom::kDoorZ}, {3.f, 0.f, NavCrowdRoom::kDoorZ}},
        {"corridor",
         {NavCrowdRoom::kCorridorX0 - 1.5f, 0.f, NavCrowdRoom::kCorridorZ},
         {NavCrowdRoom::kCorridorX1 + 1.5f, 0.f, NavCrowdRoom::kCorridorZ}},
    };
    struct Case {
        int priorityA, priorityB;
        float radius;
    };
    // Two agents of radius 0.3 need 1.2 m side by side and the opening is 1 m, so they can only
    // pass by squeezing. At radius 0.5 a single agent fills the whole width.
    const Case cases[] = {{50, 50, 0.3f}, {10, 90, 0.3f}, {99, 99, 0.3f}, {1, 1, 0.3f}, {50, 50, 0.5f}};
    for (const Place& place : places) {
        for (const Case c : cases) {
            SCOPED_TRACE(testing::Message() << place.name << ", priorities " << c.priorityA << " and "
                                            << c.priorityB << ", radius " << c.radius);
            NavMeshAgent* a = Spawn(place.west, 0.2f, c.priorityA, c.radius);
            NavMeshAgent* b = Spawn(place.east, 0.2f, c.priorityB, c.radius);
            Step();
            ASSERT_TRUE(a->SetDestination(place.east));
            ASSERT_TRUE(b->SetDestination(place.west));
            MoveFlips flipsA, flipsB;
            // The speeds are sampled inside the condition, while the agents walk. A timeout is not
            // fatal here, so the agents are still destroyed below and the next case starts with an
            // empty room.
            EXPECT_TRUE(RunUntil(
                [&] {
                    flipsA.Watch(a);
                    flipsB.Watch(b);
                    return Arrived(a) && Arrived(b);
                },
                60 * 8));
            // An agent that gave up short would also count as arrived, so Complete is what proves
            // that each got through.
            EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::Complete);
            EXPECT_EQ(b->pathStatus(), NavMeshPathStatus::Complete);
            // Off and on once each, and at most one hesitation where they meet.
            EXPECT_LE(flipsA.count, 4);
            EXPECT_LE(flipsB.count, 4);
            DestroyImmediate(a->gameObject());
            DestroyImmediate(b->gameObject());
        }
    }
}

TEST_F(NavCrowdTest, AnAgentStandingInTheCorridorIsSqueezedPastNotStoppedAt) {
    const Vec3 middle{0.5f * (NavCrowdRoom::kCorridorX0 + NavCrowdRoom::kCorridorX1), 0.f,
                      NavCrowdRoom::kCorridorZ};
    // Stands at x = 4, halfway along the corridor, and is never given a destination.
    NavMeshAgent* idle = Spawn(middle);
    const Vec3 end{NavCrowdRoom::kCorridorX1 + 1.5f, 0.f, NavCrowdRoom::kCorridorZ};
    NavMeshAgent* walker = Spawn({NavCrowdRoom::kCorridorX0 - 1.5f, 0.f, NavCrowdRoom::kCorridorZ});
    Step();
    ASSERT_TRUE(walker->SetDestination(end));
    ASSERT_TRUE(RunUntil([&] { return Arrived(walker); }, 60 * 8));
    EXPECT_EQ(walker->pathStatus(), NavMeshPathStatus::Complete);
    // 0.2 is the stopping distance Spawn gives by default.
    EXPECT_LE(Flat(walker->transform()->position(), end), 0.2f + 0.02f);
    EXPECT_LT(Flat(idle->transform()->position(), middle), 0.6f) << "nudged at most, not shoved along";
    // Being pushed aside must not give the idle agent a path of its own.
    EXPECT_FALSE(idle->hasPath());
}

TEST_F(NavCrowdTest, AnAgentAtRestStaysArrivedWhenBumpedAndWalksOnWhenItsStopIsCut) {
    const Vec3 goal{-4.f, 0.f, 0.f};
    NavMeshAgent* rester = Spawn({-4.f, 0.f, 4.f}, 1.f);
    ASSERT_TRUE(rester->SetDestination(goal));
    ASSERT_TRUE(RunUntil([&] { return Arrived(rester); }, 60 * 5));
    const float left = rester->remainingDistance();
    // It should halt just inside its 1 m stopping distance, not walk on towards the goal.
    EXPECT_GT(left, 0.9f);

    // Someone walks right through where it stands.
    const Vec3 at = rester->transform()->position();
    // The passer goes from 3 m on one side to 3 m on the other, straight through the rester's spot
    // and still inside the west room.
    NavMeshAgent* passer = Spawn({at.x - 3.f, 0.f, at.z});
    ASSERT_TRUE(passer->SetDestination({at.x + 3.f, 0.f, at.z}));
    // Three seconds, checked frame by frame, so that even a brief loss of arrival during the bump
    // fails.
    for (int i = 0; i < 180; ++i) {
        Step();
        ASSERT_TRUE(Arrived(rester));
        ASSERT_LT(SpeedOf(rester), 0.05f) << "a bumped agent is still standing";
    }
    // Compared exactly: the distance left is held while the agent rests, even if the bump shifts
    // its body a little.
    EXPECT_EQ(rester->remainingDistance(), left);

    // The roughly 1 m still left now exceeds the stopping distance, so the agent sets off again
    // for the same goal without a new SetDestination.
    rester->stoppingDistance = 0.f;
    Step();
    EXPECT_FALSE(Arrived(rester));
    ASSERT_TRUE(RunUntil([&] { return Arrived(rester); }, 60 * 5));
    EXPECT_LT(Flat(rester->transform()->position(), goal), 0.02f);
}

/*
 * Runs single agents and small crowds through a test room and checks both where they go and what
 * they report on the way. A destination set during Update stays pending until the crowd's update
 * later in that frame plans it; from then on the agent moves its transform, and its remaining
 * distance, path status and link state follow. The tests step the engine frame by frame and read
 * those values between steps. The other cases break into a walk by warping, moving, stopping,
 * disabling or destroying the agent, or by taking the mesh away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTestRoom.h"
#include "engine/nav/NavWorld.h"
#include "support/EngineFixture.h"

namespace {
// Distance over the ground. Height is checked separately where it matters, as in the jump to the
// platform 2 m up.
float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Sets a destination from inside Update and records what the agent says right then, and in
// LateUpdate of the same frame (after the crowd's update).
class Commander final : public Component {
public:
    // Has to be set before go is raised, since Update uses it unchecked from then on.
    NavMeshAgent* agent = nullptr;
    Vec3 target{0.f};
    bool go = false;
    // The starting values are the opposite of what the test expects, so it can't pass unless
    // Update and LateUpdate have really run.
    bool accepted = false, pendingInUpdate = false, pendingInLateUpdate = true;
    float remainingInUpdate = 0.f;
    // Acts once per raised go, then reads the agent before the crowd has had its turn in this
    // frame.
    void Update() override {
        if (!go) return;
        go = false;
        accepted = agent->SetDestination(target);
        pendingInUpdate = agent->pathPending();
        remainingInUpdate = agent->remainingDistance();
    }
    // Overwritten on every frame, so it tells of the latest one.
    void LateUpdate() override { pendingInLateUpdate = agent->pathPending(); }
};
}  // namespace

class NavMeshAgentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        world = engine->AddSystem(std::make_unique<NavWorld>());
        world->SetNavMesh(NavTestRoom::Build());
        // If the mesh failed to build, this fatal failure keeps the test body from running.
        ASSERT_NE(world->navMesh(), nullptr);
    }
    // Position first, component second, so the agent joins the mesh where it was put. Tests can
    // give it a destination straight away, without a step between.
    NavMeshAgent* Spawn(const Vec3& at, const char* name = "Bot") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    // The pending check matters: just after SetDestination there is no planned distance to judge
    // by. An agent with no path has infinity left and so has not arrived.
    bool Arrived(NavMeshAgent* a) {
        return !a->pathPending() && a->remainingDistance() <= a->stoppingDistance;
    }

    NavWorld* world = nullptr;
};

TEST_F(NavMeshAgentTest, WalksAroundThePillarAndStopsWithinTheStoppingDistance) {
    NavMeshAgent* agent = Spawn({-6.f, 0.f, 0.f});
    agent->stoppingDistance = 0.5f;
    agent->baseOffset = 1.f;  // the transform rides a metre above the surface
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, 0.f}));

    // Starts at infinity so that the first reading can't count as an increase.
    float previous = std::numeric_limits<float>::infinity();
    int frames = 0;
    bool decreasing = true, crossedPillar = false;
    // Gives up after 600 steps, 10 s, and the assertion after the loop then reports how far was
    // left.
    while (!Arrived(agent) && frames++ < 600) {
        Step();
        const float left = agent->remainingDistance();
        // One reading more than 1 mm above the last makes this false for good.
        decreasing &= left <= previous + 1e-3f;
        previous = left;
        const Vec3 p = agent->transform()->position();
        // The straight line from x = -6 to 6 runs through this 3 m square around the origin, so
        // staying out of it shows that the agent went round.
        crossedPillar |= std::abs(p.x) < 1.5f && std::abs(p.z) < 1.5f;
    }
    ASSERT_TRUE(Arrived(agent)) << "still " << agent->remainingDistance() << " m to go";
    EXPECT_TRUE(decreasing);
    EXPECT_FALSE(crossedPillar);
    // The bound is 180 frames, 12 m at 4 m/s, so a walk at the right speed takes longer and a
    // teleport or an overfast agent fails.
    EXPECT_GT(frames, 60 * 12 / 4);  // at most 3.5 m/s over more than 12 m

    RunFor(1.f);
    const Vec3 p = agent->transform()->position();
    // The two bounds go together: it stops no further out than its 0.5 m, and it doesn't creep on
    // to the goal in the second after arriving.
    EXPECT_LE(Flat(p, {6.f, 0.f, 0.f}), 0.5f + 0.05f);
    EXPECT_GT(Flat(p, {6.f, 0.f, 0.f}), 0.3f);
    EXPECT_NEAR(p.y, 1.f, 0.02f);  // feet on the floor, not a voxel above it
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    // Arriving doesn't drop the path: it stays, with its status, until something clears or
    // replaces it.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);
    // It turned to face where it went (+x).
    EXPECT_GT(agent->transform()->forward().x, 0.7f);
}

TEST_F(NavMeshAgentTest, PathIsPendingOnTheFrameItIsSetAndPlannedInThatFramesCrowdUpdate) {
    NavMeshAgent* agent = Spawn({-6.f, 0.f, -6.f});
    auto* commander = agent->gameObject()->AddComponent<Commander>();
    commander->agent = agent;
    Step();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());  // no path yet

    commander->target = {6.f, 0.f, -6.f};
    // The destination is set inside the next Step rather than from the test, which lets one frame
    // be seen both before and after the crowd's update.
    commander->go = true;
    Step();
    EXPECT_TRUE(commander->accepted);
    EXPECT_TRUE(commander->pendingInUpdate);
    EXPECT_EQ(commander->remainingInUpdate, std::numeric_limits<float>::infinity());
    EXPECT_FALSE(commander->pendingInLateUpdate);
    // From x = -6 to 6 is 12 m in a straight line, less what little it has moved in this frame.
    EXPECT_NEAR(agent->remainingDistance(), 12.f, 0.2f);

    // At the destination, a new one is pending at once and so not reached, whatever was left.
    ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }));
    // Exactly zero, so the new destination below is set when the old distance would still read as
    // arrived.
    EXPECT_EQ(agent->remainingDistance(), 0.f);
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, -5.5f}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(Arrived(agent));
    Step();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), 0.5f, 0.05f);
}

TEST_F(NavMeshAgentTest, JumpsAcrossTheLinkToTheCutOffPlatform) {
    NavMeshAgent* agent = Spawn({4.f, 0.f, 0.f});
    ASSERT_TRUE(agent->SetDestination({16.f, 2.f, 0.f}));
    Step();
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Complete);

    // Counts the frames spent on the link, which serves both to time the crossing and to tell
    // afterwards that one took place.
    int linkFrames = 0;
    // Tracked only on the link, so the height tested below comes from the jump and not from
    // walking on the platform.
    float highest = -1.f;
    bool landedAfterLink = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const Vec3 p = agent->transform()->position();
            if (agent->isOnOffMeshLink()) {
                ++linkFrames;
                highest = std::max(highest, p.y);
                // The link data is optional and has to be there for as long as the agent says it
                // is on a link.
                const auto link = agent->currentOffMeshLinkData();
                EXPECT_TRUE(link.has_value());
                if (link) {
                    EXPECT_LT(Flat(link->endPos, NavTestRoom::kLinkEnd), 0.6f);
                }
                // The agent starts 12 m from its goal along x. While crossing, the distance must
                // stay finite and still cover what lies beyond the link.
                EXPECT_LT(agent->remainingDistance(), 13.f);
                // The velocity has to show the movement of the jump, not drop to zero because the
                // agent isn't walking.
                EXPECT_GT(glm::length(agent->velocity()), 1.f);
            } else if (linkFrames > 0) {
                // Off the link after having been on it: the agent went back to walking and didn't
                // end its trip in the air.
                landedAfterLink = true;
            }
            return Arrived(agent);
        },
        1200));
    EXPECT_TRUE(landedAfterLink);
    // A timed crossing (a step onto the start, then the length at twice the walking speed,
    // ~1.2 s in all), not a teleport...
    EXPECT_GT(linkFrames, 20);
    // ...on an arc: well above the landing height midway.
    EXPECT_GT(highest, NavTestRoom::kLinkEnd.y + 0.5f * NavTestRoom::kLinkArc);
    const Vec3 p = agent->transform()->position();
    EXPECT_NEAR(p.y, 2.f, 0.02f);
    EXPECT_LT(Flat(p, {16.f, 2.f, 0.f}), 0.2f);
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndDropsThePath) {
    NavMeshAgent* agent = Spawn({-6.f, 0.f, -6.f});
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, -6.f}));
    RunFor(0.5f);
    // Makes sure there is speed to lose, otherwise the standstill after the warp would prove
    // nothing.
    ASSERT_GT(glm::length(agent->velocity()), 1.f);

    ASSERT_TRUE(agent->Warp({5.f, 0.7f, 5.f}));  // above the floor: lands on it
    const Vec3 at = agent->transform()->position();
    EXPECT_LT(Flat(at, {5.f, 0.f, 5.f}), 0.01f);
    EXPECT_NEAR(at.y, 0.f, 0.02f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
    // Half a second with no path: velocity or a plan left over from before the warp would show as
    // drift.
    RunFor(0.5f);
    EXPECT_LT(Flat(agent->transform()->position(), at), 0.01f);

    // A refused warp returns false and leaves the agent where it was.
    EXPECT_FALSE(agent->Warp({40.f, 0.f, 40.f}));  // no mesh there: nothing moves
    EXPECT_LT(Flat(agent->transform()->position(), at), 0.01f);
}

TEST_F(NavMeshAgentTest, WarpDuringAJumpEndsTheJumpWhereItWarps) {
    NavMeshAgent* agent = Spawn({6.f, 0.f, 0.f});
    ASSERT_TRUE(agent->SetDestination({16.f, 2.f, 0.f}));
    ASSERT_TRUE(RunUntil([&] { return agent->isOnOffMeshLink(); }, 600));
    ASSERT_TRUE(agent->Warp({-5.f, 0.f, -5.f}));
    EXPECT_FALSE(agent->isOnOffMeshLink());
    // A full crossing takes about 1.2 s, so a jump that had not been ended would still be carrying
    // the agent during this second.
    RunFor(1.f);
    EXPECT_FALSE(agent->isOnOffMeshLink());
    EXPECT_LT(Flat(agent->transform()->position(), {-5.f, 0.f, -5.f}), 0.01f);
}

TEST_F(NavMeshAgentTest, MovingTheTransformTeleportsAndKeepsTheDestination) {
    NavMeshAgent* agent = Spawn({-6.f, 0.f, -6.f});
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, -6.f}));
    Step(10);
    // Moves the object behind the agent's back. The next step has to take up the new position and
    // not pull the object back to the old one.
    agent->transform()->SetPosition({-6.f, 0.f, 8.5f});  // beside the table
    Step();
    EXPECT_LT(Flat(agent->transform()->position(), {-6.f, 0.f, 8.5f}), 0.2f);
    EXPECT_TRUE(agent->hasPath());
    // The destination was not set again, so the way there has to be found from the new position.
    ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }));
    EXPECT_LT(Flat(agent->transform()->position(), {6.f, 0.f, -6.f}), 0.1f);
}

TEST_F(NavMeshAgentTest, StoppedDisabledAndResetAgentsHoldStill) {
    NavMeshAgent* agent = Spawn({-6.f, 0.f, -6.f});
    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, -6.f}));
    RunFor(0.5f);

    // Stopping pauses the walk and keeps the path, unlike ResetPath further down. Braking takes
    // 3.5 / 8, about 0.44 s, so after a second the position can be compared.
    agent->isStopped = true;
    RunFor(1.f);  // brakes from 3.5 m/s at 8 m/s²
    const Vec3 held = agent->transform()->position();
    RunFor(0.5f);
    EXPECT_LT(Flat(agent->transform()->position(), held), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    // Clearing the flag is enough to walk on to the same destination.
    agent->isStopped = false;
    RunFor(0.5f);
    EXPECT_GT(Flat(agent->transform()->position(), held), 0.5f);

    agent->SetEnabled(false);
    const Vec3 off = agent->transform()->position();
    RunFor(0.5f);
    // Compared exactly: a disabled agent doesn't touch its transform. It also loses its path and
    // refuses a new one until it is enabled again.
    EXPECT_EQ(agent->transform()->position(), off);
    EXPECT_FALSE(agent->hasPath());
    LogCapture log;
    EXPECT_FALSE(agent->SetDestination({6.f, 0.f, 6.f}));

    agent->transform()->SetPosition({0.f, 0.f, 6.f});  // moved while off, as a bot told to hide
    // Enabling places the agent at its transform's present position, not where it was switched
    // off, and the old destination doesn't come back.
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    RunFor(0.5f);
    EXPECT_LT(Flat(agent->transform()->position(), {0.f, 0.f, 6.f}), 0.01f);

    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, 6.f}));
    RunFor(0.5f);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    // ResetPath is called in mid-walk, so the agent gets a second to brake before its resting
    // place is noted.
    RunFor(1.f);
    const Vec3 reset = agent->transform()->position();
    RunFor(0.5f);
    EXPECT_LT(Flat(agent->transform()->position(), reset), 0.01f);
}

TEST_F(NavMeshAgentTest, TwoAgentsHeadOnGiveWayToEachOtherTheLowerPriorityMore) {
    struct Case {
        int priorityA, priorityB;
    };
    // The last two cases mirror each other, so that the result can't depend on which agent was
    // made first.
    for (const Case c : {Case{50, 50}, Case{10, 90}, Case{90, 10}}) {
        SCOPED_TRACE(testing::Message() << c.priorityA << " vs " << c.priorityB);
        NavMeshAgent* a = Spawn({-7.f, 0.f, -6.f}, "A");
        NavMeshAgent* b = Spawn({7.f, 0.f, -6.f}, "B");
        a->avoidancePriority = c.priorityA;
        b->avoidancePriority = c.priorityB;
        ASSERT_TRUE(a->SetDestination({7.f, 0.f, -6.f}));
        ASSERT_TRUE(b->SetDestination({-7.f, 0.f, -6.f}));
        float closest = std::numeric_limits<float>::infinity(), swerveA = 0.f, swerveB = 0.f;
        ASSERT_TRUE(RunUntil(
            [&] {
                const Vec3 pa = a->transform()->position(), pb = b->transform()->position();
                closest = std::min(closest, Flat(pa, pb));
                // Both walk along z = -6, so the largest departure from that line is how far each
                // gave way.
                swerveA = std::max(swerveA, std::abs(pa.z + 6.f));
                swerveB = std::max(swerveB, std::abs(pb.z + 6.f));
                return Arrived(a) && Arrived(b);
            },
            1200));
        EXPECT_GT(closest, 0.8f);  // two 0.5 m radii, a little squeezed at most
        // The smaller number is the higher priority. With 10 against 90, if B swerves 0.6 m then A
        // must stay under 0.3 m; equals must match within 5 cm.
        if (c.priorityA == c.priorityB)
            EXPECT_NEAR(swerveA, swerveB, 0.05f);
        else
            EXPECT_LT(c.priorityA < c.priorityB ? swerveA : swerveB, 0.5f * std::max(swerveA, swerveB));
        // Removed at once, so that the next pair has the lane to itself.
        DestroyImmediate(a->gameObject());
        DestroyImmediate(b->gameObject());
    }
}

TEST_F(NavMeshAgentTest, CrowdGrowsForMoreAndWiderAgentsWithoutLosingPaths) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {  // more than the crowd is first made for
        // The row runs from x = -9 to 8.55 in steps of 0.45 m, which leaves room for bodies 0.4 m
        // across. Each agent heads straight over to the other side.
        NavMeshAgent* agent = Spawn({-9.f + 0.45f * static_cast<float>(i), 0.f, -8.f});
        agent->radius = 0.2f;
        ASSERT_TRUE(agent->SetDestination({-9.f + 0.45f * static_cast<float>(i), 0.f, 8.f}));
        agents.push_back(agent);
    }
    Step(5);
    // The radius changes in mid-walk, so the crowd has to adapt while it is carrying 40 paths.
    agents[0]->radius = 1.5f;  // wider than any so far
    Step();
    for (NavMeshAgent* agent : agents) {
        EXPECT_TRUE(agent->isOnNavMesh());
        // Planning again is allowed, so a pending path is as good as a finished one; having
        // neither means the destination was lost.
        EXPECT_TRUE(agent->hasPath() || agent->pathPending());
    }
    RunFor(1.f);
    // All started at z = -8, so each must have made more than 1 m: keeping a path without moving
    // isn't enough.
    for (NavMeshAgent* agent : agents) EXPECT_GT(agent->transform()->position().z, -7.f);
}

TEST_F(NavMeshAgentTest, DestroyingAgentsMidWalkAndMidJumpLeavesTheOthersWalking) {
    NavMeshAgent* jumper = Spawn({6.f, 0.f, 0.f}, "Jumper");
    NavMeshAgent* walker = Spawn({-6.f, 0.f, -6.f}, "Walker");
    NavMeshAgent* other = Spawn({-6.f, 0.f, 6.f + 3.f}, "Other");
    ASSERT_TRUE(jumper->SetDestination({16.f, 2.f, 0.f}));
    ASSERT_TRUE(walker->SetDestination({6.f, 0.f, -6.f}));
    ASSERT_TRUE(other->SetDestination({6.f, 0.f, 8.f}));
    ASSERT_TRUE(RunUntil([&] { return jumper->isOnOffMeshLink(); }, 600));
    // The two ways of removal are both tried: the jumper goes at once in mid-air, while the walker
    // is only marked here and is gone after the next step.
    DestroyImmediate(jumper->gameObject());
    Destroy(walker->gameObject());
    // A newcomer takes a freed slot: it must not inherit the jump.
    NavMeshAgent* newcomer = Spawn({-6.f, 0.f, -6.f}, "Newcomer");
    Step();
    // The two left are Other and the newcomer.
    EXPECT_EQ(world->agentCount(), 2);
    EXPECT_FALSE(newcomer->isOnOffMeshLink());
    // The newcomer was given no destination, so any movement would come from state left by an
    // earlier agent.
    EXPECT_LT(Flat(newcomer->transform()->position(), {-6.f, 0.f, -6.f}), 0.01f);
    EXPECT_TRUE(RunUntil([&] { return Arrived(other); }));
}

TEST_F(NavMeshAgentTest, WithoutAWorldOrAMeshAnAgentStaysPutAndSaysWhy) {
    NavMeshAgent* agent = Spawn({-6.f, 0.f, -6.f});
    // Takes the mesh away from under an agent that is already placed. It must then refuse
    // destinations and log the reason.
    world->SetNavMesh(nullptr);
    LogCapture log;
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({6.f, 0.f, -6.f}));
    EXPECT_TRUE(log.Contains("standing on the navigation mesh"));

    world->SetNavMesh(NavTestRoom::Build(32));  // a new map: placed where it stands
    EXPECT_TRUE(agent->isOnNavMesh());
    // The same agent works again on the new mesh without being spawned anew.
    EXPECT_TRUE(agent->SetDestination({6.f, 0.f, -6.f}));

    NavMeshAgent* lost = Spawn({40.f, 0.f, 40.f}, "Lost");  // far from any mesh
    EXPECT_FALSE(lost->isOnNavMesh());
    EXPECT_FALSE(lost->SetDestination({6.f, 0.f, -6.f}));
    RunFor(0.2f);
    // Compared exactly: an agent that found no mesh leaves its object alone and isn't drawn to the
    // nearest floor.
    EXPECT_EQ(lost->transform()->position(), Vec3(40.f, 0.f, 40.f));
}

TEST(NavMeshAgentNoWorldTest, WarnsOnceAndRefuses) {
    // No fixture here: the engine is made without a NavWorld, which is the case under test.
    Engine engine;
    LogCapture log;
    GameObject* go = GameObject::Create("Bot");
    auto* agent = go->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->SetDestination({1.f, 0.f, 1.f}));
    EXPECT_FALSE(agent->isOnNavMesh());
    // Two refused calls, yet one warning: it isn't repeated for each call.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("AddSystem"));
}

/*
 * Drives a bot's ZENavAgent over a prepared nav mesh, frame by frame, and checks when it reports
 * an arrival, which callbacks it runs and what state it leaves on the engine's agent. The fixture
 * installs a NavWorld with its mesh first; a test then spawns a bot and bare marker transforms,
 * gives an order and steps frames until a recorded report or a callback shows up. Listeners and
 * callbacks write to test locals captured by reference, so frames may be stepped only while those
 * locals live. The last suite puts its questions to NavHelper directly, moving the engine's agent
 * without the bot's own orders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTestRoom.h"
#include "engine/nav/NavWorld.h"
#include "game/bots/NavHelper.h"
#include "game/bots/ZENavAgent.h"
#include "support/EngineFixture.h"

namespace {
// Distance on the ground plane: y is left out, so a height difference between bot and marker does
// not count against the stopping-distance checks.
float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Runs `order` in its Update; placed on an object made before the bot, so it runs before the
// bot's ZENavAgent in the same frame.
class Commander final : public Component {
public:
    std::function<void()> order;
    // Takes the order out and clears the field before running it, so it runs once and may itself
    // set a follow-up for a later frame without having that wiped. The explicit nullptr matters: a
    // moved-from std::function is left in an unspecified state and could still test as set.
    void Update() override {
        if (!order) return;
        auto run = std::move(order);
        order = nullptr;
        run();
    }
};
}  // namespace

class ZENavAgentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        NavWorld* world = engine->AddSystem(std::make_unique<NavWorld>());
        world->SetNavMesh(NavTestRoom::Build());
        // A fatal failure in SetUp keeps the test body from running, so no bot is sent across a
        // mesh that was not built.
        ASSERT_NE(world->navMesh(), nullptr);
    }
    // The stopping distance is set before the ZENavAgent is added, as a template would have it.
    ZENavAgent* SpawnBot(const Vec3& at, float stoppingDistance = 0.5f) {
        GameObject* go = GameObject::Create("Bot");
        go->transform()->SetPosition(at);
        go->AddComponent<NavMeshAgent>()->stoppingDistance = stoppingDistance;
        return go->AddComponent<ZENavAgent>();
    }
    Transform* Marker(const Vec3& at, const char* name = "Target") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // A persistent listener recording the frame of each report.
    void Record(ZENavAgent* nav, std::vector<int64_t>& frames) {
        // The vector is captured by reference and grows with each report, so it must outlive the
        // last frame the test steps.
        nav->OnDestinationReach.AddListener(&frames, [&frames] { frames.push_back(Time::frameCount()); });
    }
    static Vec3 At(const ZENavAgent* nav) { return nav->transform()->position(); }
};

TEST_F(ZENavAgentTest, ReachesTheTargetAndReportsOnEveryFrameItStaysThere) {
    ZENavAgent* nav = SpawnBot({-6.f, 0.f, 0.f});
    Transform* target = Marker({6.f, 0.f, 0.f});  // behind the pillar
    std::vector<int64_t> reports;
    Record(nav, reports);

    Step(3);
    EXPECT_TRUE(reports.empty()) << "an agent never sent anywhere has not arrived";

    ASSERT_TRUE(nav->SetDestination(target));
    Step(30);
    EXPECT_GT(nav->Speed(), 1.f);
    EXPECT_NEAR(nav->Speed(), glm::length(nav->agent->velocity()), 1e-5f);
    EXPECT_TRUE(reports.empty());

    ASSERT_TRUE(RunUntil([&] { return !reports.empty(); }));
    EXPECT_LE(Flat(At(nav), target->position()), 0.5f + 1e-3f);
    Step(10);
    // RunUntil stops on the frame of the first report, and the ten frames stepped after it add one
    // each: 1 + 10 = 11.
    ASSERT_EQ(reports.size(), 11u);
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_EQ(reports[i], reports[i - 1] + 1) << "once per frame";
    EXPECT_TRUE(nav->agent->enabled());
}

TEST_F(ZENavAgentTest, DisableAgentWhenIdleReportsOnceAndSetDestinationSwitchesItBackOn) {
    ZENavAgent* nav = SpawnBot({-6.f, 0.f, -6.f});
    nav->disableAgentWhenIdle = true;
    Transform* first = Marker({0.f, 0.f, -6.f});
    Transform* second = Marker({6.f, 0.f, -6.f});
    std::vector<int64_t> reports;
    Record(nav, reports);

    nav->SetDestination(first);
    ASSERT_TRUE(RunUntil([&] { return !reports.empty(); }));
    // With the flag off, twenty more frames at the target would add twenty reports; here the agent
    // is switched off on arrival, so the count stays at 1.
    Step(20);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FALSE(nav->agent->enabled());
    EXPECT_EQ(nav->Speed(), 0.f);

    ASSERT_TRUE(nav->SetDestination(second));
    // Checked without a Step in between: the agent has to be back on as soon as SetDestination
    // returns.
    EXPECT_TRUE(nav->agent->enabled());
    ASSERT_TRUE(RunUntil([&] { return reports.size() == 2; }));
    EXPECT_LE(Flat(At(nav), second->position()), 0.5f + 1e-3f);
    Step(20);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(ZENavAgentTest, GoToRunsItsCallbackOnceAndDropsTheListenersBeforeIt) {
    ZENavAgent* nav = SpawnBot({-6.f, 0.f, -6.f});
    Transform* target = Marker({4.f, 0.f, -6.f});
    std::vector<int64_t> before, after;
    Record(nav, before);
    int calls = 0;
    float distanceAtCall = -1.f;

    // GoTo clears the listeners present at the call, so `before` stays empty although it was
    // registered first. `after` is added once the trip is under way and survives the arrival.
    nav->GoTo(target, [&] {
        ++calls;
        distanceAtCall = Flat(At(nav), target->position());
    });
    Record(nav, after);
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    Step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_LE(distanceAtCall, 0.5f + 1e-3f);
    EXPECT_TRUE(before.empty());
    // One report on the arrival frame plus the thirty frames stepped afterwards, 1 + 30 = 31,
    // while the trip's own callback still counts 1.
    EXPECT_EQ(after.size(), 31u);  // a listener added after the trip stays persistent
}

TEST_F(ZENavAgentTest, APathPendingOnTheFrameOfANewDestinationIsNotAnArrival) {
    GameObject* commanderObject = GameObject::Create("Commander");
    // Made ahead of SpawnBot on purpose: creation order puts its Update before the bot's, so the
    // new order lands ahead of that frame's arrival check.
    auto* commander = commanderObject->AddComponent<Commander>();
    ZENavAgent* nav = SpawnBot({-6.f, 0.f, -6.f});
    Transform* near = Marker({-4.f, 0.f, -6.f}, "Near");
    Transform* far = Marker({6.f, 0.f, 6.f}, "Far");
    std::vector<int64_t> reports;
    Record(nav, reports);
    nav->SetDestination(near);
    ASSERT_TRUE(RunUntil([&] { return reports.size() >= 3; }));  // standing there, reporting

    int64_t orderFrame = -1;
    // Both flags start at the failing value, so an order that did not run cannot pass the checks
    // below.
    bool reportedFirst = true, reachedRightAfter = true;
    int calls = 0;
    float distanceAtCall = -1.f;
    commander->order = [&] {
        orderFrame = Time::frameCount();
        // The newest report carrying this frame's number would mean the bot had already done its
        // check, and the test would prove nothing about a pending path.
        reportedFirst = reports.back() == orderFrame;
        nav->GoTo(far, [&] {
            ++calls;
            distanceAtCall = Flat(At(nav), far->position());
        });
        // Asked right after GoTo, while the bot still stands on the near marker. What is left of
        // the finished path must not be taken for an arrival at the far one.
        reachedRightAfter = NavHelper::IsDestinationReached(nav->agent);
    };
    Step();
    ASSERT_EQ(orderFrame, Time::frameCount());
    ASSERT_FALSE(reportedFirst) << "the order must come before the agent's own check in that frame";
    EXPECT_FALSE(reachedRightAfter);
    EXPECT_EQ(calls, 0);

    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    EXPECT_LE(distanceAtCall, 0.5f + 1e-3f);
}

// The restore runs as its own one-shot listener; the relay calls the newest first, so the order
// of the two registrations decides what the caller's callback sees.
TEST_F(ZENavAgentTest, ASnappedTripWalksCloserAndRestoresTheStoppingDistanceBeforeTheCallback) {
    struct Case {
        bool snap;
        float duringTrip, minDistance, maxDistance;
    };
    // Both bots start with 1.5. Unsnapped, that value holds during the trip and the bot halts
    // between 1 and 1.501 from the marker; snapped, it drops to 0.1 and the bot ends within 0.101.
    // The lower bound of 1 shows that the plain trip really stops short.
    for (const Case c : {Case{false, 1.5f, 1.f, 1.5f + 1e-3f}, Case{true, 0.1f, 0.f, 0.1f + 1e-3f}}) {
        SCOPED_TRACE(c.snap ? "snapped" : "not snapped");
        ZENavAgent* nav = SpawnBot({-6.f, 0.f, -6.f}, 1.5f);
        Transform* target = Marker({4.f, 0.f, -6.f});
        float stoppingAtCall = -1.f, distanceAtCall = -1.f;
        int calls = 0;
        nav->GoTo(
            target,
            [&] {
                ++calls;
                // Read inside the callback because a later look could not tell whether the restore
                // came before it or after it.
                stoppingAtCall = nav->agent->stoppingDistance;
                distanceAtCall = Flat(At(nav), target->position());
            },
            c.snap);
        Step(5);
        EXPECT_FLOAT_EQ(nav->agent->stoppingDistance, c.duringTrip);
        ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
        EXPECT_FLOAT_EQ(stoppingAtCall, 1.5f);
        EXPECT_GE(distanceAtCall, c.minDistance);
        EXPECT_LE(distanceAtCall, c.maxDistance);
        Step(10);
        EXPECT_EQ(calls, 1);
        EXPECT_FLOAT_EQ(nav->agent->stoppingDistance, 1.5f);
        // Removed at once, so this bot does not stand at the marker when the next case walks
        // there, and its callback cannot outlive the loop locals it refers to.
        DestroyImmediate(nav->gameObject());
    }
}

// A snapped trip in company: three bots sent to one marker each get their callback once and
// stand still afterwards (a bot standing still shows its prop); the first is within the snap.
TEST_F(ZENavAgentTest, BotsSentToOneMarkerInCompanyEachArriveOnceAndStandStill) {
    Transform* target = Marker({4.f, 0.f, -6.f});
    std::vector<ZENavAgent*> bots{SpawnBot({-6.f, 0.f, -6.f}), SpawnBot({6.f, 0.f, 6.f}),
                                  SpawnBot({8.f, 0.f, -8.f})};
    std::vector<int> calls(bots.size(), 0);
    for (size_t i = 0; i < bots.size(); ++i)
        bots[i]->GoTo(
            target, [&calls, i] { ++calls[i]; }, true);
    // Counts the entries equal to exactly 1, so a bot whose callback ran twice does not satisfy
    // the wait.
    ASSERT_TRUE(RunUntil([&] { return std::count(calls.begin(), calls.end(), 1) == 3; }, 60 * 15));
    RunFor(1.f);
    float nearest = 1e9f;
    for (size_t i = 0; i < bots.size(); ++i) {
        EXPECT_EQ(calls[i], 1);
        EXPECT_LT(bots[i]->Speed(), 0.1f);
        EXPECT_FLOAT_EQ(bots[i]->agent->stoppingDistance, 0.5f);
        nearest = std::min(nearest, Flat(At(bots[i]), target->position()));
    }
    // Only the closest bot is held to the snapped distance, as the three cannot all stand on the
    // same point.
    EXPECT_LE(nearest, ZENavAgent::kSnapStoppingDistance + 0.02f);
}

TEST_F(ZENavAgentTest, ASecondGoToDropsTheFirstTripsCallbackAndSnap) {
    ZENavAgent* nav = SpawnBot({-6.f, 0.f, -6.f}, 1.f);
    Transform* first = Marker({6.f, 0.f, -6.f}, "First");
    Transform* second = Marker({-8.f, 0.f, 2.f}, "Second");
    int firstCalls = 0, secondCalls = 0;
    nav->GoTo(
        first, [&] { ++firstCalls; }, true);
    Step(20);
    nav->GoTo(second, [&] { ++secondCalls; });
    // No frame has passed since the second GoTo, so dropping the first trip's snap and putting
    // back 1 must happen inside that call. Otherwise the unsnapped second trip would run with the
    // snapped distance.
    EXPECT_FLOAT_EQ(nav->agent->stoppingDistance, 1.f);
    ASSERT_TRUE(RunUntil([&] { return secondCalls > 0; }));
    Step(30);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_LE(Flat(At(nav), second->position()), 1.f + 1e-3f);
}

TEST_F(ZENavAgentTest, AGoToFromAnArrivalCallbackStartsTheNextTripWithItsOwnSnap) {
    ZENavAgent* nav = SpawnBot({-6.f, 0.f, -6.f}, 1.f);
    Transform* a = Marker({0.f, 0.f, -6.f}, "A");
    Transform* b = Marker({6.f, 0.f, -6.f}, "B");
    int64_t aFrame = -1, bFrame = -1;
    float atA = -1.f, atB = -1.f;
    int aCalls = 0, bCalls = 0;
    nav->GoTo(
        a,
        [&] {
            ++aCalls;
            aFrame = Time::frameCount();
            atA = Flat(At(nav), a->position());
            // Called while the first arrival is still being reported. The new trip's callback and
            // snap must survive the rest of that report, neither running at once nor being cleared
            // along with the first trip's listeners.
            nav->GoTo(
                b,
                [&] {
                    ++bCalls;
                    bFrame = Time::frameCount();
                    atB = Flat(At(nav), b->position());
                },
                true);
        },
        true);
    ASSERT_TRUE(RunUntil([&] { return aCalls > 0; }));
    Step(3);
    // A late restore from the first trip would show here as 1 instead of the snapped distance.
    EXPECT_FLOAT_EQ(nav->agent->stoppingDistance, ZENavAgent::kSnapStoppingDistance);
    ASSERT_TRUE(RunUntil([&] { return bCalls > 0; }));
    Step(20);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 1);
    // The markers are 6 apart, a walk of well over thirty frames. A callback set off by the first
    // arrival would give a frame number equal or close to aFrame.
    EXPECT_GT(bFrame, aFrame + 30);  // the second trip's callback waited for its own walk
    EXPECT_LE(atA, 0.1f + 1e-3f);
    EXPECT_LE(atB, 0.1f + 1e-3f);
    // Back to the value given at spawn, so the nested trip did not save the first trip's snapped
    // 0.1 as the distance to restore.
    EXPECT_FLOAT_EQ(nav->agent->stoppingDistance, 1.f);
}

TEST_F(ZENavAgentTest, AMovingTargetIsFollowedAndItsArrivalStillReported) {
    ZENavAgent* nav = SpawnBot({-6.f, 0.f, -6.f});
    nav->movingTarget = true;
    Transform* target = Marker({0.f, 0.f, -6.f});
    int calls = 0;
    float distanceAtCall = -1.f;
    nav->GoTo(target, [&] {
        ++calls;
        distanceAtCall = Flat(At(nav), target->position());
    });
    Step(20);
    // Moved in mid-walk. A bot that kept to the old spot would end about 11.3 from the new one (8
    // in x, 8 in z), far outside the 0.5 checked below.
    target->SetPosition({-8.f, 0.f, 2.f});
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }, 1200)) << "a followed target that holds still is reached";
    EXPECT_LE(distanceAtCall, 0.5f + 1e-3f);
}

TEST_F(ZENavAgentTest, AFollowedTargetDestroyedOnTheWayLeavesTheAgentGoingToWhereItStood) {
    ZENavAgent* nav = SpawnBot({-6.f, 0.f, -6.f});
    nav->movingTarget = true;
    Transform* target = Marker({4.f, 0.f, -6.f});
    // Copied up front, because the transform must not be read once its object has been destroyed.
    const Vec3 lastSeen = target->position();
    int calls = 0;
    nav->GoTo(target, [&] { ++calls; });
    Step(10);
    Destroy(target->gameObject());
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    EXPECT_LE(Flat(At(nav), lastSeen), 0.5f + 1e-3f);
}

TEST_F(ZENavAgentTest, AnAbsentTargetHaltsTheAgentWhereItStands) {
    ZENavAgent* nav = SpawnBot({-6.f, 0.f, -6.f});
    Transform* far = Marker({6.f, 0.f, -6.f});
    Ref<Transform> gone = Marker({0.f, 0.f, 6.f}, "Gone");
    Destroy(gone->gameObject());
    nav->SetDestination(far);
    Step(30);
    // Destroy was called before these frames, so the Ref has to test empty by now; without that,
    // the GoTo below would be given a live target.
    ASSERT_FALSE(gone);

    const Vec3 whereItWas = At(nav);
    int calls = 0;
    // An absent target still completes the trip: the bot halts and the callback runs. That differs
    // from a target off the mesh, where the callback is dropped.
    nav->GoTo(gone, [&] { ++calls; });
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    EXPECT_LT(Flat(At(nav), whereItWas), 1.f);
    // The bot set out 12 from the far marker, so more than 5 left shows that it gave up the
    // earlier walk.
    EXPECT_GT(Flat(At(nav), far->position()), 5.f);
}

TEST_F(ZENavAgentTest, ARefusedDestinationHaltsTheAgentAndKeepsNoCallbackForLater) {
    ZENavAgent* nav = SpawnBot({-6.f, 0.f, -6.f});
    Transform* first = Marker({6.f, 0.f, -6.f}, "First");
    Transform* offMesh = Marker({40.f, 0.f, 40.f}, "Outside");
    int firstCalls = 0, refusedCalls = 0;
    nav->GoTo(first, [&] { ++firstCalls; });
    Step(20);
    {
        // Scoped to the one refused call, so the captured text cannot come from another step of
        // the test.
        LogCapture log;
        nav->GoTo(offMesh, [&] { ++refusedCalls; });
        EXPECT_TRUE(log.Contains("Outside")) << "the refusal names the target";
    }
    RunFor(6.f);
    EXPECT_EQ(firstCalls, 0) << "the old trip must not arrive in the refused one's name";
    EXPECT_GT(Flat(At(nav), first->position()), 5.f);
    EXPECT_EQ(nav->Speed(), 0.f);

    // Bot code drives the engine's agent directly too; no stale callback waits for that arrival.
    ASSERT_TRUE(nav->agent->SetDestination(first->position()));
    ASSERT_TRUE(RunUntil([&] { return NavHelper::IsDestinationReached(nav->agent); }));
    // Gives the bot's component frames in which to notice the arrival; a callback kept from either
    // GoTo would run here.
    Step(5);
    EXPECT_EQ(refusedCalls, 0);
    EXPECT_EQ(firstCalls, 0);
}

// Adds nothing to the fixture: it reuses the mesh and SpawnBot under a suite name of its own.
class NavHelperTest : public ZENavAgentTest {};

TEST_F(NavHelperTest, ReachedOnlyOnAComputedPathWithinTheStoppingDistance) {
    // The cast gives the null a definite pointer type; a null agent counts as not arrived.
    EXPECT_FALSE(NavHelper::IsDestinationReached(static_cast<const NavMeshAgent*>(nullptr)));

    ZENavAgent* nav = SpawnBot({-6.f, 0.f, -6.f}, 0.f);
    NavMeshAgent* agent = nav->agent.get();
    EXPECT_FALSE(NavHelper::IsDestinationReached(agent)) << "no destination yet";

    ASSERT_TRUE(agent->SetDestination({-4.f, 0.f, -6.f}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_FALSE(NavHelper::IsDestinationReached(agent));
    // A stopping distance of 0 is met exactly: the agent is put on the end of its path.
    ASSERT_TRUE(RunUntil([&] { return NavHelper::IsDestinationReached(agent); }));
    EXPECT_EQ(agent->remainingDistance(), 0.f);

    ASSERT_TRUE(agent->SetDestination({6.f, 0.f, -6.f}));
    // The old path ended with 0 remaining, so a leftover distance would read as an arrival here.
    EXPECT_FALSE(NavHelper::IsDestinationReached(agent));
    Step(5);
    EXPECT_FALSE(NavHelper::IsDestinationReached(agent));
    // 100 exceeds what is left of the path, so the answer turns true without a Step: the stopping
    // distance is read at the time of asking.
    agent->stoppingDistance = 100.f;
    EXPECT_TRUE(NavHelper::IsDestinationReached(agent));
    agent->SetEnabled(false);
    EXPECT_FALSE(NavHelper::IsDestinationReached(agent)) << "a switched-off agent is going nowhere";
}

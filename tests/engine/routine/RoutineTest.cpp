/*
 * Checks when routines start, wait, resume and end, and how they depend on the object that owns
 * them. A test component holds coroutines that append a line to its log at each stage; the tests
 * start them, advance frames or seconds through the fixture, then read the log and the handles.
 * Time checks stop a little short of a deadline and then go a little past it, so they do not hang
 * on the exact frame. Where a routine must be gone and not merely silent, the scheduler's live
 * count is checked too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "support/EngineFixture.h"

namespace {
class Runner : public Component {
public:
    // Shared between the routines, which append to it, and the tests, which read it between steps.
    std::vector<std::string> log;
    bool flag = false;

    Routine GameTimeRoutine() {
        log.push_back("start");
        co_await Wait(1.f);
        log.push_back("after 1s");
    }
    Routine RealTimeRoutine() {
        co_await WaitRealtime(1.f);
        log.push_back("real 1s");
    }
    Routine Frames() {
        log.push_back("f0");
        co_await NextFrame();
        log.push_back("f1");
        co_await NextFrame();
        log.push_back("f2");
    }
    Routine Child() {
        co_await Wait(0.5f);
        log.push_back("child done");
    }
    // Waits first on another routine and then on a predicate, so a single run covers both nesting
    // and polling of the flag.
    Routine Parent() {
        co_await Child();
        log.push_back("parent after child");
        co_await Until([this] { return flag; });
        log.push_back("flag seen");
    }
    // The pointer is taken by value, so the coroutine keeps its own copy across waits and the
    // lambda's reference stays good. That copy goes when the coroutine is destroyed.
    Routine WaitsOnASharedLocal(std::shared_ptr<bool> ready) {
        // The predicate reads the routine's own local by reference (see Routine.h).
        co_await Until([&ready] { return *ready; });
        log.push_back("shared ready");
    }
    // Has no end of its own, so it shows that killing a routine is what stops it.
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    Routine SelfStopping() {
        log.push_back("before");
        // This call returns to the running body, which goes on as far as the next wait and is
        // never resumed from there.
        StopAllRoutines();
        co_await NextFrame();
        log.push_back("never");
    }
};

class RoutineTest : public EngineFixture {
protected:
    // Belongs to its game object, so it must not be used once that object has been destroyed.
    Runner* runner = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        runner = GameObject::Create("runner")->AddComponent<Runner>();
    }
    bool Has(const std::string& s) {
        return std::find(runner->log.begin(), runner->log.end(), s) != runner->log.end();
    }
};

// The first line is logged inside StartRoutine, before any step; each step then passes exactly one
// NextFrame.
TEST_F(RoutineTest, StartsAtOnceAndResumesOnLaterFrames) {
    runner->StartRoutine(runner->Frames());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"f0"}));
    Step();
    EXPECT_EQ(runner->log.back(), "f1");
    Step();
    EXPECT_EQ(runner->log.back(), "f2");
}

TEST_F(RoutineTest, GameTimeStopsAtTimeScaleZeroRealTimeRunsOn) {
    runner->StartRoutine(runner->GameTimeRoutine());
    runner->StartRoutine(runner->RealTimeRoutine());
    Time::SetTimeScale(0.f);
    // Two seconds pass for the real-time wait but none for the game-time one, which therefore
    // still needs its full second: 0.9 s is too short, 1.1 s is enough.
    RunFor(2.f);
    EXPECT_TRUE(Has("real 1s"));
    EXPECT_FALSE(Has("after 1s"));
    Time::SetTimeScale(1.f);
    RunFor(0.9f);
    EXPECT_FALSE(Has("after 1s"));
    RunFor(0.2f);
    EXPECT_TRUE(Has("after 1s"));
}

TEST_F(RoutineTest, NestedRoutinesAndPredicates) {
    RoutineHandle h = runner->StartRoutine(runner->Parent());
    // Just past the child's half second. The parent then stops at its predicate, because the flag
    // is still false.
    RunFor(0.6f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"child done", "parent after child"}))
        << "the parent goes on in the frame its child ends";
    EXPECT_TRUE(h.IsRunning());
    runner->flag = true;
    Step();
    EXPECT_TRUE(Has("flag seen"));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, PredicatesOverLocalsOfTheRoutine) {
    auto ready = std::make_shared<bool>(false);
    runner->StartRoutine(runner->WaitsOnASharedLocal(ready));
    Step(2);
    EXPECT_FALSE(Has("shared ready"));
    *ready = true;
    Step();
    EXPECT_TRUE(Has("shared ready"));
    // While the routine waits there are two owners, the test and the coroutine; a count of 1 shows
    // that the finished coroutine was really freed.
    EXPECT_EQ(ready.use_count(), 1) << "the routine let go of its copy";
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsWithoutCompleting) {
    RoutineHandle h = runner->StartRoutine(runner->GameTimeRoutine());
    runner->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // The object is active again here, which also lets the next routine start, since an inactive
    // owner may not start one.
    runner->gameObject()->SetActive(true);
    RunFor(2.f);
    EXPECT_FALSE(Has("after 1s")) << "a stopped routine does not come back with its object";

    // Stays suspended inside its child, so two routines are live when the owner is destroyed, and
    // both must go.
    RoutineHandle parent = runner->StartRoutine(runner->Parent());
    Destroy(runner->gameObject());
    Step();
    EXPECT_FALSE(parent.IsRunning());
    EXPECT_EQ(RoutineScheduler::Get().liveCount(), 0u) << "nested routines end with their owner";
}

// Unlike deactivating the game object, disabling the component does not stop what it started.
TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
    runner->StartRoutine(runner->GameTimeRoutine());
    runner->SetEnabled(false);
    RunFor(1.1f);
    EXPECT_TRUE(Has("after 1s"));
}

TEST_F(RoutineTest, HandlesPauseResumeAndKill) {
    RoutineHandle h = runner->StartRoutine(runner->GameTimeRoutine());
    // Half of the one-second wait is used up before the pause. The two paused seconds do not
    // count, so 0.5 + 0.4 = 0.9 is still short and the last 0.2 passes it.
    RunFor(0.5f);
    h.Pause();
    RunFor(2.f);
    EXPECT_FALSE(Has("after 1s")) << "paused";
    h.Resume();
    RunFor(0.4f);
    EXPECT_FALSE(Has("after 1s")) << "the remaining half second is kept";
    RunFor(0.2f);
    EXPECT_TRUE(Has("after 1s"));

    RoutineHandle forever = runner->StartRoutine(runner->Forever());
    Step(3);
    forever.Kill();
    const size_t ticks = runner->log.size();
    Step(3);
    EXPECT_EQ(runner->log.size(), ticks);
    EXPECT_FALSE(forever.IsRunning());
}

TEST_F(RoutineTest, StoppingFromInsideItselfEndsAtTheNextWait) {
    runner->StartRoutine(runner->SelfStopping());
    Step(2);
    EXPECT_TRUE(Has("before"));
    EXPECT_FALSE(Has("never"));
    EXPECT_EQ(RoutineScheduler::Get().liveCount(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
    runner->gameObject()->SetActive(false);
    // Must exist before the start is tried, to catch its error. The empty runner log shows that
    // the body did not run even up to its first wait.
    LogCapture log;
    RoutineHandle h = runner->StartRoutine(runner->Frames());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(runner->log.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
}  // namespace

/*
 * Covers single tweens from creation to end, driven by Step at 60 frames to the second. A tween
 * starts moving in the frame after it is made, reads its start value when its delay is over, then
 * calls its setter each frame until it completes, is killed or loses its target. Handles, ids and
 * targets all reach the same running tweens, and the tests compare their effects through x, the
 * order of entries in log, and Tweens::ActiveCount(). Exact frame counts matter throughout, so a
 * change in when a tween begins or ends moves many expectations at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {
class TweenTest : public EngineFixture {
protected:
    // The value that ToX drives. Tests write to it directly to change where the next tween starts.
    float x = 0.f;
    std::vector<std::string> log;

    // A linear float tween of `x` towards `end`.
    Tween ToX(float end, float seconds) {
        // The closures go through `this`, so tests can reset x between tweens and the getter sees
        // it. Linear easing keeps the expected values simple fractions.
        return Tweens::To<float>([this] { return x; }, [this](float v) { x = v; }, end, seconds)
            .SetEase(Ease::Linear);
    }
    Transform* Make(const std::string& name = "thing", Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->transform();
    }
    auto Note(std::string what) {
        // The text is copied into the closure, since the callback runs long after Note() has
        // returned.
        return [this, what] { log.push_back(what); };
    }
};

class Waiter : public Component {
public:
    bool done = false;
    // The handle is taken by value so that it lives in the coroutine's own frame while it is
    // suspended. `done` turns true only once the wait has returned.
    Routine WaitFor(Tween t) {
        co_await WaitForTween(t);
        done = true;
    }
};
}  // namespace

TEST_F(TweenTest, MovesFromTheNextFrameAndCompletesOnTimeWithCallbacksInOrder) {
    int updates = 0;
    Tween t = ToX(10.f, 0.5f)
                  .OnStart(Note("start"))
                  .OnUpdate([&] { ++updates; })
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(x, 0.f) << "nothing happens in the frame the tween is made";
    // 15 of 30 frames, so halfway to 10.
    Step(15);
    EXPECT_NEAR(x, 5.f, 1e-3);
    EXPECT_NEAR(t.ElapsedPercentage(), 0.5f, 1e-3);
    // Frame 29, one short of the end: still active, with nothing but the start logged.
    Step(14);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Step();
    EXPECT_FLOAT_EQ(x, 10.f);
    // The completing frame counts as an update as well, so 30 frames give 30 updates.
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayAndStartValueReadWhenTheDelayEnds) {
    // The returned handle is dropped on purpose. The tween runs on without it.
    ToX(10.f, 0.5f).SetDelay(0.5f).OnStart(Note("start"));
    Step(15);
    x = 4.f;  // changed during the delay: the tween starts from here
    // Frame 29 of a 30-frame delay, so the tween has neither started nor touched x.
    Step(14);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(x, 4.f);
    // One frame ends the delay, then 15 take it halfway from 4 to 10, which is 7. With the start
    // read at creation it would be 5.
    Step(1 + 15);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_NEAR(x, 7.f, 1e-3);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int loops;
        // Frames are counted from the creation of the tween, not from the previous entry.
        std::vector<std::pair<int, float>> frames;  // value of x after that many frames
        int completeFrame;
    };
    // One loop is 30 frames. On a boundary Restart already shows the next loop's start, 0 at frame
    // 30, but the last loop stays at its end, 1 at frame 90. A Yoyo ends at 0 after an even number
    // of loops and at 1 after an odd one. Incremental starts each loop where the last ended, so
    // frame 45 is 1 + 0.5.
    const std::vector<Case> cases = {
        {LoopType::Restart, 3, {{15, 0.5f}, {30, 0.f}, {45, 0.5f}, {89, 29.f / 30.f}, {90, 1.f}}, 90},
        {LoopType::Yoyo,
         4,
         {{15, 0.5f}, {30, 1.f}, {45, 0.5f}, {60, 0.f}, {90, 1.f}, {105, 0.5f}, {120, 0.f}},
         120},
        {LoopType::Yoyo, 3, {{60, 0.f}, {90, 1.f}}, 90},
        {LoopType::Incremental, 2, {{15, 0.5f}, {45, 1.5f}, {60, 2.f}}, 60},
    };
    for (const Case& c : cases) {
        // The tween takes its start from x, so what the previous case left there would shift the
        // expected values.
        x = 0.f;
        int completions = 0, frame = 0;
        Tween t = ToX(1.f, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        for (auto [at, value] : c.frames) {
            // Turns the absolute frame numbers into the steps still to go.
            Step(at - frame);
            frame = at;
            EXPECT_NEAR(x, value, 1e-3)
                << "loop type " << static_cast<int>(c.type) << " x" << c.loops << " frame " << at;
            // The tween has to be active at each sample before completeFrame and gone exactly on
            // it.
            EXPECT_EQ(t.IsActive(), at < c.completeFrame) << "frame " << at;
        }
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedWhichEndsTheLoopInProgress) {
    Tween t = ToX(1.f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // 600 frames are 20 whole loops of 30.
    Step(600);
    EXPECT_TRUE(t.IsActive());
    // An endless tween has no total length, and -1 stands for that.
    EXPECT_EQ(t.Duration(), -1.f);
    Step(40);  // loop 21 (odd: coming back), a third in
    // Frame 640 is 21 loops and 10 frames, and counting from 0, loop 21 runs backwards. Completing
    // therefore lands on its end, 0, and not on the tween's target of 1.
    t.Complete();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(x, 0.f) << "a backwards loop ends at the start value";
}

TEST_F(TweenTest, KillAndCompleteByIdAndByTarget) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    float y = 0.f;
    // The only tween here that logs its kill, so the other entries expected below are completions.
    ToX(10.f, 1.f).SetId("x").OnComplete(Note("x complete")).OnKill(Note("x kill"));
    Tweens::To<float>([&] { return y; }, [&](float v) { y = v; }, 10.f, 1.f)
        .SetId("y")
        .OnComplete(Note("y complete"));
    Tweens::MoveX(a, 10.f, 1.f).OnComplete(Note("a complete"));
    Tweens::MoveX(b, 10.f, 1.f).SetEase(Ease::Linear).OnComplete(Note("b complete"));
    Step(30);
    EXPECT_TRUE(Tweens::IsTweening("x"));
    EXPECT_TRUE(Tweens::IsTweening(a));

    // Kill runs OnKill but not OnComplete, and leaves x where it is.
    EXPECT_EQ(Tweens::Kill("x"), 1);
    EXPECT_EQ(Tweens::Kill(a), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"x kill"})) << "a killed tween does not complete";
    // Remembered to show that a further 60 frames, past the 1 s these tweens would have lasted,
    // change nothing.
    const float xAtKill = x, aAtKill = a->position().x;
    EXPECT_EQ(Tweens::Complete("y"), 1);
    EXPECT_FLOAT_EQ(y, 10.f);
    // With complete set, the tween goes to its end value and runs OnComplete before it is gone.
    EXPECT_EQ(Tweens::Kill(b, /*complete=*/true), 1);
    EXPECT_FLOAT_EQ(b->position().x, 10.f);
    EXPECT_EQ(log, (std::vector<std::string>{"x kill", "y complete", "b complete"}));

    Step(60);
    EXPECT_EQ(x, xAtKill) << "a killed tween stays where it was";
    EXPECT_EQ(a->position().x, aAtKill);
    EXPECT_FALSE(Tweens::IsTweening("x") || Tweens::IsTweening(a) || Tweens::IsTweening(b));
    // The return value is the number of tweens affected, and this one has already been killed.
    EXPECT_EQ(Tweens::Kill("x"), 0);
    EXPECT_EQ(Tweens::Kill(std::string()), 0) << "an empty id names nothing";
}

TEST_F(TweenTest, RealTimeRunsAtTimeScaleZeroGameTimeStops) {
    float game = 0.f, real = 0.f;
    // Runs on game time, in contrast to the next one, which SetUpdate(true) puts on real time.
    Tweens::To<float>([&] { return game; }, [&](float v) { game = v; }, 1.f, 0.5f);
    Tween r = Tweens::To<float>([&] { return real; }, [&](float v) { real = v; }, 1.f, 0.5f).SetUpdate(true);
    bool called = false;
    Tweens::DelayedCall(
        0.5f, [&] { called = true; }, /*ignoreTimeScale=*/true);
    Time::SetTimeScale(0.f);
    RunFor(1.f);
    EXPECT_FLOAT_EQ(real, 1.f);
    EXPECT_FALSE(r.IsActive());
    EXPECT_TRUE(called);
    // Compared exactly: at time scale 0 the game value must not have moved in the slightest.
    EXPECT_EQ(game, 0.f);
    Time::SetTimeScale(2.f);
    // 0.25 s of real time at scale 2 is 0.5 s of game time, the full length of the waiting tween.
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(game, 1.f) << "twice as fast";
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    Transform* t = Make();
    struct Probe : Component {
        float value = 0.f;
    };
    // A component with a plain field, to test a tween whose target is known only through
    // SetTarget.
    Probe* probe = Make("probe")->gameObject()->AddComponent<Probe>();
    int sets = 0;
    Tween move = Tweens::Move(t, Vec3(5.f), 1.f).OnComplete(Note("complete")).OnKill(Note("kill"));
    // The closures hold a raw pointer, which tells the tween system nothing. SetTarget below is
    // what ties the tween to the probe, and without it the setter would go on writing to a
    // destroyed component.
    Tween value = Tweens::To<float>([probe] { return probe->value; },
                                    [probe, &sets](float v) {
                                        probe->value = v;
                                        ++sets;
                                    },
                                    1.f, 1.f)
                      .SetTarget(probe)
                      .OnKill(Note("kill"));
    Step(10);
    Destroy(t->gameObject());
    Destroy(probe->gameObject());
    EXPECT_TRUE(value.IsActive()) << "destruction waits for the end of the frame";
    // The objects go at the end of this frame, and their tweens with them.
    Step();
    const int setsBefore = sets;
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    Step(120);
    EXPECT_EQ(sets, setsBefore) << "the setter never reaches the destroyed object";
    // Unlike Kill(), the end of a target does not run OnKill either, though both tweens registered
    // one.
    EXPECT_TRUE(log.empty()) << "no callbacks: they may touch the destroyed object";
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    move.Kill();  // safe on a handle whose tween is gone
    // The setters return a handle even when the tween is gone, so a chain of calls does nothing
    // instead of failing.
    move.SetEase(Ease::InQuad).Complete();
}

TEST_F(TweenTest, DelayedCalls) {
    int fired = 0;
    // The three calls add 1, 100 and 1000, so the sum alone tells which of them ran.
    Tweens::DelayedCall(1.f, [&] { ++fired; });
    Tweens::DelayedCall(1.f, [&] { fired += 100; }).SetId("cancelled");
    Transform* owner = Make();
    Tweens::DelayedCall(1.f, [&] { fired += 1000; }).SetTarget(owner);
    // Frame 59 of 60: none may have fired yet, and there is still time to cancel two of them.
    Step(59);
    EXPECT_EQ(fired, 0);
    Tweens::Kill("cancelled");
    Tweens::Kill(owner);
    Step();
    EXPECT_EQ(fired, 1) << "at one second exactly, once; killed calls never run";

    Tween now = Tweens::DelayedCall(5.f, [&] { fired += 10; });
    now.Complete();
    EXPECT_EQ(fired, 11) << "completing runs the call at once";
}

TEST_F(TweenTest, SpeedBasedDurationIsMeasuredWhenTheTweenBegins) {
    Transform* t = Make();
    t->SetPosition(Vec3(2.f, 0.f, 0.f));
    // With SetSpeedBased the 5 is a speed in units per second, not a duration.
    Tween move =
        Tweens::Move(t, Vec3(12.f, 0.f, 0.f), 5.f).SetSpeedBased().SetEase(Ease::Linear).SetDelay(0.5f);
    Step(15);
    t->SetPosition(Vec3(0.f));  // moved during the delay: 12 units to go, 2.4 s at 5 units/s
    // Frame 31, one past the 30-frame delay, because the distance is not measured before the tween
    // begins. Measured at creation it would be 10 units and 2 s.
    Step(16);
    EXPECT_NEAR(move.Duration(), 2.4f, 1e-4);
    // 2.4 s is 144 frames, so the tween ends at frame 30 + 144 = 174. This brings it to 173, the
    // last frame in which it is active.
    Step(142);
    EXPECT_TRUE(move.IsActive());
    Step(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FLOAT_EQ(t->position().x, 12.f);

    Tween turn = Tweens::Rotate(t, Vec3(0.f, 90.f, 0.f), 180.f).SetSpeedBased();
    // The turn needs a frame to begin before its duration is known: 90 degrees at 180 per second
    // is 0.5 s.
    Step(1);
    EXPECT_NEAR(turn.Duration(), 0.5f, 1e-3) << "degrees per second";

    Tween later = Tweens::MoveX(t, 50.f, 2.f).SetSpeedBased().SetDelay(1.f);
    later.Complete();
    EXPECT_FLOAT_EQ(t->position().x, 50.f) << "completed in its delay: the end, not the speed, decides";
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndCreateTweensDuringTheWalk) {
    float y = 0.f, z = 0.f;
    // Declared before the callbacks that capture them by reference and filled in later. That works
    // because no callback runs before the first Step.
    Tween victim;
    Tween self;
    // Made first, so it is updated before the victim in the same frame.
    Tween killer = ToX(1.f, 1.f).OnUpdate([&] {
        if (x > 0.25f) victim.Kill();  // later in the list: it must not move again
    });
    victim =
        Tweens::To<float>([&] { return y; }, [&](float v) { y = v; }, 1.f, 1.f).OnKill(Note("victim kill"));
    self = Tweens::To<float>([&] { return z; }, [&](float v) { z = v; }, 1.f, 1.f)
               .SetEase(Ease::Linear)
               .OnUpdate([&] {
                   if (z > 0.5f) self.Complete();  // from inside its own update
               })
               .OnComplete([&] {
                   log.push_back("self complete");
                   // A new tween made inside the walk waits for the next frame.
                   Tweens::DelayedCall(0.f, Note("chained"));
               });
    // At frame 16 x is about 0.267, past the 0.25 at which the victim is killed.
    Step(16);
    const float yAtKill = y;
    // Up to frame 36. z passes 0.5 at about frame 31, where the tween completes itself and jumps
    // to 1, and the chained call follows a frame later.
    Step(20);
    EXPECT_EQ(y, yAtKill);
    EXPECT_FLOAT_EQ(z, 1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"victim kill", "self complete", "chained"}));
    EXPECT_TRUE(killer.IsActive());

    // KillAll also ends the delayed call it is running from, so the walk has to cope with its
    // whole list ending under it.
    Tweens::DelayedCall(0.1f, [] { Tweens::KillAll(); });
    Step(10);
    EXPECT_EQ(Tweens::ActiveCount(), 0u) << "killing everything from a callback";
}

TEST_F(TweenTest, PauseResumeAndToggleByHandleAndId) {
    Tween t = ToX(1.f, 1.f).SetId("x");
    Step(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(Tweens::IsTweening("x"));
    // A paused tween still counts as tweening unless the caller asks for playing ones only.
    EXPECT_FALSE(Tweens::IsTweening("x", /*playingOnly=*/true));
    const float held = x;
    Step(60);
    EXPECT_EQ(x, held);
    // Toggling a paused tween sets it going again, and the count covers the one tween with this
    // id.
    EXPECT_EQ(Tweens::TogglePause("x"), 1);
    // 30 frames before the pause and 15 after it make 45 of 60. The paused frames do not count.
    Step(15);
    EXPECT_NEAR(x, 0.75f, 1e-3) << "goes on from where it stopped";
    Tweens::Pause("x");
    Step(10);
    Tweens::Resume("x");
    // The running frames now add up to 30 + 15 + 15 = 60, exactly the 1 s duration.
    Step(15);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TransformTweens) {
    Transform* parent = Make("parent");
    parent->SetPosition(Vec3(10.f, 0.f, 0.f));
    parent->SetLocalScale(Vec3(2.f));
    Transform* t = Make("child", parent);
    // The target is in world space, so with the parent at x = 10 and scale 2 the child has to end
    // at local (-5, 2, 0).
    Tweens::Move(t, Vec3(0.f, 4.f, 0.f), 0.5f);
    Tweens::LocalRotate(t, Vec3(0.f, 90.f, 0.f), 0.5f);
    Tweens::ScaleX(t, 3.f, 0.5f);
    Tweens::ScaleY(t, 0.5f, 0.5f);  // per-axis tweens of one transform add up
    Step(30);
    EXPECT_NEAR(glm::length(t->position() - Vec3(0.f, 4.f, 0.f)), 0.f, 1e-4)
        << "world position under a parent";
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0.f, 90.f, 0.f)), 0.f, 0.05f);
    // No tween touches z, so it keeps its scale of 1.
    EXPECT_NEAR(glm::length(t->localScale() - Vec3(3.f, 0.5f, 1.f)), 0.f, 1e-5);

    t->SetLocalPosition(Vec3(1.f, 1.f, 1.f));
    Tweens::LocalMoveY(t, -3.f, 0.5f).SetRelative();
    // Start and end are the same orientation, so a blend by the shortest way would not turn at
    // all. The angle itself has to be tweened: 90 + 180 = 270 at half time and 450, again 90, at
    // the end.
    Tweens::LocalRotate(t, Vec3(0.f, 360.f, 0.f), 1.f).SetRelative().SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(glm::length(t->localPosition() - Vec3(1.f, -2.f, 1.f)), 0.f, 1e-5) << "moved by -3";
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0.f, 270.f, 0.f)), 0.f, 0.05f)
        << "a relative 360 turns: halfway is 180 past the start";
    Step(30);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0.f, 90.f, 0.f)), 0.f, 0.05f);

    // OutBack runs past its target, so the scale goes below 0 on the way and only the end is
    // checked.
    Tweens::Scale(t, 0.f, 0.4f).SetEase(Ease::OutBack);
    Tweens::LocalMove(t, Vec3(0.f), 0.4f);
    Step(24);
    EXPECT_NEAR(glm::length(t->localScale()), 0.f, 1e-5);
    EXPECT_NEAR(glm::length(t->localPosition()), 0.f, 1e-5);
    // Started just before the null call, so the message can only come from it.
    LogCapture capture;
    // A null transform gives an inactive handle and a log message, not a crash.
    EXPECT_FALSE(Tweens::Move(nullptr, Vec3(1.f), 1.f).IsActive());
    EXPECT_TRUE(capture.Contains("null transform"));
}

TEST_F(TweenTest, IntColorAndCustomCurveValues) {
    int money = 0;
    std::vector<int> shown;
    Tweens::To<int>([&] { return money; },
                    [&](int v) {
                        money = v;
                        shown.push_back(v);
                    },
                    5, 0.1f)
        .SetEase(Ease::Linear);
    // From white to red with no alpha, green and alpha fall to 0 while red stays at 1.
    Color c = Colors::white;
    Tweens::To<Color>([&] { return c; }, [&](Color v) { c = v; }, Color(1.f, 0.f, 0.f, 0.f), 0.5f)
        .SetEase(Ease::Linear);
    // This tween lasts twice as long as the colour one, so it is still halfway when that ends: 0.5
    // squared is 0.25.
    ToX(1.f, 1.f).SetEase([](float t) { return t * t; });
    Step(6);
    EXPECT_EQ(money, 5);
    for (int v : shown) EXPECT_TRUE(v >= 0 && v <= 5) << "whole numbers in range";
    // The step at 2.5 rounds down to 2, which is why 2 comes twice. Rounding halves up would give
    // 1, 2, 3, 3, 4, 5.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 2, 3, 4, 5}))
        << "frames of 1/60 over 0.1 s: 0.83, 1.67, 2.5 (to even) ...";
    Step(24);
    EXPECT_NEAR(c.w, 0.f, 1e-5) << "alpha";
    EXPECT_NEAR(c.y, 0.f, 1e-5) << "green";
    EXPECT_NEAR(x, 0.25f, 1e-3) << "the custom curve at half time";

    // The tween with the custom curve is still running and would fight the next one over x.
    Tweens::KillAll();
    x = 0.f;
    ToX(1.f, 1.f).SetEase(TweenCurve::EaseInOut());
    Step(15);
    EXPECT_NEAR(x, 0.15625f, 1e-3) << "smoothstep at a quarter";
}

TEST_F(TweenTest, ARoutineWaitsForATweenToCompleteOrBeKilled) {
    Waiter* w = GameObject::Create("waiter")->AddComponent<Waiter>();
    Tween t = ToX(1.f, 0.5f);
    w->StartRoutine(w->WaitFor(t));
    // The tween ends in frame 30, but the routine has already looked at it in that frame, before
    // the tweens ran.
    Step(30);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(w->done) << "routines run before tweens: it sees the end next frame";
    Step();
    EXPECT_TRUE(w->done);

    // Cleared so that the second wait cannot pass on the result of the first.
    w->done = false;
    Tween k = ToX(0.f, 5.f);
    w->StartRoutine(w->WaitFor(k));
    Step(5);
    // Killed between frames, so one more step is enough for the routine to notice.
    k.Kill();
    Step();
    EXPECT_TRUE(w->done) << "a killed tween does not hold the routine forever";
}

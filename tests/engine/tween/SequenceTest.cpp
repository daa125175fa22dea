/*
 * Plays sequences frame by frame through Step and checks where the nested values stand and which
 * callbacks have run. Each test builds a timeline with Append, Join, Insert and their callback
 * forms, then steps to chosen moments, counting 60 frames to the second. Linear easing makes each
 * expected value a plain fraction of the elapsed time. Later tests treat the sequence as the owner
 * of its tweens: ids, targets, pausing, killing and time scale act on the whole, and building ends
 * once it has started.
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
class SequenceTest : public EngineFixture {
protected:
    // Filled by the callbacks that At() makes, in the order they run.
    std::vector<std::string> log;

    // The getter and setter hold a reference to v, so the caller's float must outlive the tween.
    Tween Linear(float& v, float end, float seconds) {
        return Tweens::To<float>([&v] { return v; }, [&v](float n) { v = n; }, end, seconds)
            .SetEase(Ease::Linear);
    }
    // Notes what happened in which frame: "A start @1".
    std::function<void()> At(std::string what) {
        // The frame number is read when the callback runs, not when At() is called, while the text
        // is copied into the closure.
        return [this, what] { log.push_back(what + " @" + std::to_string(Time::frameCount())); };
    }
};
}  // namespace

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksAreTimedOnTheTimeline) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence seq = Tweens::Sequence();
    seq.Append(Linear(a, 1, 0.5f).OnStart(At("A start")).OnComplete(At("A end")))  // 0 .. 0.5
        .Join(Linear(b, 1, 0.25f).OnComplete(At("B end")))                         // 0 .. 0.25
        .Append(Linear(c, 1, 0.5f).OnStart(At("C start")))                         // 0.5 .. 1
        .Insert(0.25f, Linear(d, 1, 0.25f).OnStart(At("D start")))                 // 0.25 .. 0.5
        .InsertCallback(0.75f, At("callback 0.75"))
        .AppendInterval(0.5f)  // 1 .. 1.5
        .AppendCallback(At("callback end"))
        .OnComplete(At("sequence end"));
    // Append and AppendInterval lengthen the timeline, 0.5 + 0.5 + 0.5. Join and Insert land
    // inside it and add nothing here.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    // Frame 15 is 0.25 s: a is halfway, b has just ended and d is only starting.
    Step(15);
    EXPECT_NEAR(a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_NEAR(d, 0.f, 1e-4);
    // Frame 45 is 0.75 s, halfway through c, which began at 0.5 s.
    Step(30);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(d, 1.f);
    EXPECT_NEAR(c, 0.5f, 1e-4);
    Step(45);
    EXPECT_FALSE(seq.IsActive());
    // Order within one frame matters too: at frame 15 the end of B comes before the start of D,
    // and at frame 90 the last callback comes before the sequence's own completion.
    EXPECT_EQ(log,
              (std::vector<std::string>{"A start @1", "B end @15", "D start @15", "A end @30", "C start @30",
                                        "callback 0.75 @45", "callback end @90", "sequence end @90"}));
}

TEST_F(SequenceTest, ANestedTweenStartsFromWhereThePreviousOneEnded) {
    Transform* t = GameObject::Create("cam")->transform();
    Tweens::Sequence()
        .Append(Tweens::LocalMoveX(t, 5.f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(t, 2.f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(t, 1.f, 0.25f)
                    .SetRelative()
                    .SetLoops(2, LoopType::Yoyo)
                    .SetEase(Ease::Linear));
    Step(45);
    // Frame 45 is halfway from 5 to 2. Had the second tween read its start when it was built, at x
    // = 0, this would be 1.
    EXPECT_NEAR(t->localPosition().x, 3.5f, 1e-4);
    // Frame 75 is 1.25 s, when the first of the two 0.25 s loops ends at 2 + 1. The way back ends
    // at frame 90.
    Step(15 + 15);
    EXPECT_NEAR(t->localPosition().x, 3.f, 1e-4) << "relative to 2, at the turn of the yoyo";
    Step(15);
    EXPECT_NEAR(t->localPosition().x, 2.f, 1e-4);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(SequenceTest, LoopingSequencesRestartOrYoyoAndRunCallbacksEachCrossing) {
    struct Case {
        LoopType type;
        float midSecondLoop;  // value of v at 0.75 s
        float end;
        int startCallbacks, endCallbacks;
    };
    // Both types show 0.5 at 0.75 s, one going up again and the other coming back, so it is the
    // end value that tells them apart. Restart passes both callbacks in each loop. Yoyo meets the
    // one at 0 when it sets out and when it returns, and the one at 0.5 s just once, at the turn.
    for (const Case& c : {Case{LoopType::Restart, 0.5f, 1.f, 2, 2}, Case{LoopType::Yoyo, 0.5f, 0.f, 2, 1}}) {
        float v = 0;
        int atStart = 0, atEnd = 0;
        // The callbacks refer to locals of this loop body, so the sequence has to finish within
        // the 60 frames stepped below.
        Sequence seq = Tweens::Sequence()
                           .InsertCallback(0.f, [&] { ++atStart; })
                           .Append(Linear(v, 1, 0.5f))
                           .AppendCallback([&] { ++atEnd; })
                           .SetLoops(2, c.type);
        Step(45);
        EXPECT_NEAR(v, c.midSecondLoop, 1e-4);
        Step(15);
        EXPECT_FALSE(seq.IsActive());
        EXPECT_FLOAT_EQ(v, c.end);
        EXPECT_EQ(atStart, c.startCallbacks) << static_cast<int>(c.type);
        EXPECT_EQ(atEnd, c.endCallbacks) << "a yoyo does not run the callback at its turn twice";
    }
}

TEST_F(SequenceTest, TheSequenceOwnsItsTweensAndIsControlledAsOne) {
    Transform* cam = GameObject::Create("cam")->transform();
    float v = 0;
    Tween inner = Tweens::LocalRotate(cam, Vec3(-25.f, 0.f, 0.f), 0.3f).SetId("eat");
    Sequence seq = Tweens::Sequence().Append(inner).Append(Linear(v, 1, 1.f));
    EXPECT_TRUE(inner.IsNested());
    {
        // Scoped so that only the warnings of these two calls are counted.
        LogCapture capture;
        inner.Kill();
        inner.Pause();
        EXPECT_EQ(capture.Count(LogLevel::Warning), 2) << "a nested tween is driven by its sequence";
    }
    Step(10);
    EXPECT_TRUE(seq.IsPlaying());
    EXPECT_TRUE(Tweens::IsTweening(cam)) << "the sequence counts as tweening its nested targets";
    // The id belongs to the nested tween, yet the count is 1 and it is the sequence that pauses.
    EXPECT_EQ(Tweens::Pause("eat"), 1);
    EXPECT_FALSE(seq.IsPlaying());
    EXPECT_FALSE(inner.IsPlaying());
    Tweens::Resume("eat");
    EXPECT_EQ(Tweens::Kill(cam), 1) << "killing by a nested target kills the whole sequence";
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    // Completing by id runs every nested tween and callback to the end.
    v = 0;
    bool called = false;
    Tweens::Sequence().Append(Linear(v, 1, 1.f)).AppendCallback([&] { called = true; }).SetId("s");
    // One frame starts the sequence, so Complete has nearly the whole second still to cover.
    Step();
    EXPECT_EQ(Tweens::Complete("s"), 1);
    EXPECT_FLOAT_EQ(v, 1.f);
    EXPECT_TRUE(called);
}

TEST_F(SequenceTest, BuildingIsRefusedOnceItHasStartedOrWithTweensThatCannotJoin) {
    float v = 0, w = 0;
    Tween running = Linear(w, 1, 1.f);
    // One frame is enough to make this tween count as started, which is why the append below is
    // refused.
    Step();
    Sequence seq = Tweens::Sequence();
    LogCapture capture;
    seq.Append(running);
    EXPECT_FALSE(running.IsNested()) << "a tween that has moved stays on its own";
    seq.Append(Linear(v, 1, 1.f));
    // Starts the sequence. From here on it takes nothing more, so its duration stays at 1 s.
    Step();
    seq.Append(Linear(v, 2, 1.f));
    seq.Append(seq);
    // One warning each for the running tween, the late append and the sequence appended to itself.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
    // The three are the running tween, the sequence and the refused late one. The accepted tween
    // is counted through its sequence.
    EXPECT_EQ(Tweens::ActiveCount(), 3u) << "the refused new tween still runs on its own";
}

TEST_F(SequenceTest, ANestedTweenWhoseObjectIsDestroyedSitsOutTheRest) {
    Transform* doomed = GameObject::Create("doomed")->transform();
    float v = 0;
    Sequence seq = Tweens::Sequence()
                       .Append(Tweens::MoveX(doomed, 3.f, 1.f))
                       .Join(Linear(v, 1, 1.f))
                       .Append(Tweens::MoveY(doomed, 3.f, 1.f));
    Step(10);
    Destroy(doomed->gameObject());
    // With the first 10 frames this is 130, past the 2 s timeline, so the second tween on the
    // destroyed object also has its turn come up.
    Step(120);
    EXPECT_FLOAT_EQ(v, 1.f) << "the rest of the timeline plays on";
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RealTimeSequenceAndNestedSequences) {
    float a = 0, b = 0;
    Sequence inner = Tweens::Sequence().Append(Linear(b, 1, 0.25f)).AppendInterval(0.25f);
    // SetUpdate(true) is given to the outer sequence alone, and the inner one follows its clock.
    Sequence outer = Tweens::Sequence().Append(Linear(a, 1, 0.5f)).Append(inner).SetUpdate(true).SetLoops(2);
    EXPECT_FLOAT_EQ(outer.Duration(false), 1.f);
    EXPECT_FLOAT_EQ(outer.Duration(), 2.f) << "two loops";
    Time::SetTimeScale(0.f);
    Step(45);
    EXPECT_FLOAT_EQ(b, 1.f);
    // Frame 60 falls exactly between the loops, and the values shown are those of the new loop's
    // start, not the old one's end.
    Step(15);
    EXPECT_NEAR(a, 0.f, 1e-4) << "the second loop starts over";
    EXPECT_NEAR(b, 0.f, 1e-4) << "nested sequences rewind too";
    Step(60);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
}

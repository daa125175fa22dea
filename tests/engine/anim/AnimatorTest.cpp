// The character graph as the game drives it: the Running float, triggers consumed once, the
// ways back to idle and run, events once per pass whatever the step, and when the animator runs.
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

// Reads the game's own character graph anew on each call. Warnings fail the test as well as
// errors, so an edit to the asset that merely draws a warning shows up here.
std::shared_ptr<const AnimatorController> CharacterGraph() {
    AssetDatabase database(HS_SOURCE_DIR "/assets");
    AssetErrors errors;
    auto graph = AnimatorController::Load(database, "anim/character.json", errors);
    EXPECT_TRUE(errors.Ok()) << errors.Report();
    EXPECT_TRUE(errors.Warnings().empty()) << errors.Report();
    return graph;
}

class AnimatorTest : public EngineFixture {
protected:
    // Every test starts with a new animator in the graph's entry state. The listener is added with
    // no owner, so it stays until it is removed, and it writes the event names into the fixture in
    // the order they fire.
    void SetUp() override {
        EngineFixture::SetUp();
        animator = GameObject::Create("Hider")->AddComponent<Animator>();
        animator->SetController(CharacterGraph());
        ASSERT_NE(animator->controller(), nullptr);
        animator->AddEventListener(nullptr, [this](const AnimationEvent& e) { events.push_back(e.name); });
    }

    Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, RunningFloatSwitchesBetweenIdleAndRunAtTheThreshold) {
    EXPECT_TRUE(animator->IsInState("Idle"));
    struct Case {
        float running;
        const char* state;
    };
    // Deflections of 0.1 or less count as standing still.
    for (const Case& c : {Case{1.f, "Run"}, Case{0.1f, "Idle"}, Case{0.11f, "Run"}, Case{0.5f, "Run"},
                          Case{0.f, "Idle"}, Case{0.1f, "Idle"}}) {
        // The cases run on one animator without a reset, so the order matters: the threshold is
        // crossed in both directions, and 0.1 must give Idle both when coming from Run and when
        // already idle.
        animator->SetFloat("Running", c.running);
        animator->Advance(1.f / 60.f);
        EXPECT_TRUE(animator->IsInState(c.state))
            << "Running " << c.running << " gave " << animator->currentStateName();
    }
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsConsumed) {
    animator->SetTrigger("Take");
    animator->SetTrigger("Take");  // set twice before a step: still one pass
    // A pending trigger reads as true until a transition takes it.
    EXPECT_TRUE(animator->GetBool("Take"));
    animator->Advance(0.01f);
    EXPECT_TRUE(animator->IsInState("Take"));
    EXPECT_FALSE(animator->GetBool("Take")) << "the transition consumes the trigger";
    animator->Advance(0.3f);
    EXPECT_TRUE(animator->IsInState("Take")) << "not restarted by a spent trigger";
    // The step that fires the transition already counts as time in the new state: 0.01 s and 0.3 s
    // give 0.31 s of a 0.5 s clip, or 0.62.
    EXPECT_NEAR(animator->normalizedTime(), 0.31f / 0.5f, 1e-4f);
    // This brings the total to 0.61 s, past the end of the 0.5 s clip, so the state exits. The
    // long step after it shows that the doubled trigger left nothing queued for a second pass.
    animator->Advance(0.3f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->Advance(1.f);
    EXPECT_TRUE(animator->IsInState("Idle"));

    animator->SetTrigger("Eat");
    animator->ResetTrigger("Eat");
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle")) << "a reset trigger fires nothing";
}

TEST_F(AnimatorTest, TriggerStatesReturnToRunOrIdleOrHold) {
    struct Case {
        const char* trigger;
        float running;
        const char* after;  // state after 3 s
    };
    // Running decides where a finished state goes, Run above the threshold and Idle below it. The
    // last three states have no such way back, so Get Caught holds even with Running at 1.
    const Case cases[] = {
        {"Take", 0.f, "Idle"},         {"Take", 1.f, "Run"},
        {"Eat", 0.f, "Idle"},          {"Throw", 0.6f, "Run"},
        {"Disappointed", 0.f, "Idle"}, {"Get Caught", 1.f, "Get Caught"},
        {"Victory", 0.f, "Victory"},   {"Jump Start", 0.f, "Jump Start"},
    };
    for (const Case& c : cases) {
        // Going back to Idle by hand is needed because some states hold for good and would
        // otherwise carry over into the next case.
        animator->Play("Idle");
        animator->SetFloat("Running", c.running);
        animator->SetTrigger(c.trigger);
        // With Running at 1 the way to Run is open in this step too, yet the trigger's state must
        // be the one reached.
        animator->Advance(0.01f);
        EXPECT_TRUE(animator->IsInState(c.trigger)) << c.trigger;
        // 180 steps of 1/60 s make the 3 s that the table speaks of.
        for (int i = 0; i < 180; ++i) animator->Advance(1.f / 60.f);
        EXPECT_TRUE(animator->IsInState(c.after))
            << c.trigger << " with Running " << c.running << " ended in " << animator->currentStateName();
    }
}

TEST_F(AnimatorTest, JumpHoldsUntilJumpEndThenLands) {
    // The movement code resets both triggers before a jump: a stale "Jump End" would cut it short.
    animator->SetTrigger("Jump End");
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->GetBool("Jump End")) << "a trigger waits until a transition can use it";
    animator->ResetTrigger("Jump End");

    animator->SetTrigger("Jump Start");
    // The jump must still be held after this step, since only the Jump End trigger may let go of
    // it.
    animator->Advance(0.6f);
    EXPECT_TRUE(animator->IsInState("Jump Start")) << "holds its last pose";
    // Running is set in mid-air and must not end the jump by itself; it only chooses Run over Idle
    // once the landing clip has played out.
    animator->SetFloat("Running", 1.f);
    animator->SetTrigger("Jump End");
    animator->Advance(0.01f);
    EXPECT_TRUE(animator->IsInState("Jump End"));
    animator->Advance(0.5f);
    EXPECT_TRUE(animator->IsInState("Run"));
}

TEST_F(AnimatorTest, FootstepsFireOncePerPassWhateverTheStep) {
    // Three passes of the 0.6 s run: left at 0.25 and right at 0.75 of each.
    for (float step : {1.f / 60.f, 0.1f, 0.25f, 0.37f, 0.6f, 1.f, 1.8f}) {
        animator->SetFloat("Running", 1.f);
        // Play has to restart the state even if Run is still current from the last step size,
        // otherwise the passes would not start at zero and the count of six events would be off.
        animator->Play("Run");
        events.clear();
        float done = 0.f;
        // The last step is cut so that the total is 1.8 s for every size: with 0.37, four full
        // steps reach 1.48 s and the fifth is 0.32 s. The small tolerance keeps float rounding
        // from adding a tiny extra step. A step of 1.8 s covers all three passes in one call.
        while (done < 1.8f - 1e-4f) {
            const float dt = std::min(step, 1.8f - done);
            animator->Advance(dt);
            done += dt;
        }
        EXPECT_EQ(events, (std::vector<std::string>{"FootstepLeft", "FootstepRight", "FootstepLeft",
                                                    "FootstepRight", "FootstepLeft", "FootstepRight"}))
            << "step " << step;
        // Normalized time is not wrapped at the end of a pass; it goes on counting, so 1.8 s of a
        // 0.6 s clip is 3.
        EXPECT_NEAR(animator->normalizedTime(), 3.f, 1e-3f);
    }
}

TEST_F(AnimatorTest, ThrowEventFiresOnceEvenWhenOneStepSkipsTheWholeClip) {
    animator->SetTrigger("Throw");
    animator->Advance(0.01f);
    animator->Advance(0.3f);  // 0.39 of the 0.8 s clip
    EXPECT_TRUE(events.empty());
    // The time goes from 0.31 s to 0.33 s, or from 0.3875 to 0.4125 of the clip, and the event
    // lies between the two.
    animator->Advance(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"Throw"}));

    events.clear();
    // The first throw is still playing here, already past its event, so the long step must add
    // exactly one more.
    animator->SetTrigger("Throw");
    animator->Advance(2.f);
    EXPECT_EQ(events, (std::vector<std::string>{"Throw"}));
    EXPECT_TRUE(animator->IsInState("Idle")) << "the rest of the step went on past the exit";
}

// An event at 0 fires as each pass starts (entry included), one at 1 as each pass ends.
TEST(AnimatorEventEdgesTest, EventsAtTheEndsOfAPassFireOncePerPass) {
    // This test does not use the fixture, so it needs an engine of its own before it creates
    // objects.
    Engine engine;
    AssetErrors errors;
    // Neither state has a transition, so Once can be reached only through Play. The two differ
    // just in looping, which shows the same events on a clip that repeats and on one that stops.
    auto graph = AnimatorController::Parse(R"({
        "entry": "Loop",
        "states": [
          { "name": "Loop", "length": 1, "loop": true,
            "events": [ { "name": "Start", "time": 0 }, { "name": "End", "time": 1 } ] },
          { "name": "Once", "length": 1,
            "events": [ { "name": "Start", "time": 0 }, { "name": "End", "time": 1 } ] } ] })",
                                           "edges.json", errors);
    ASSERT_TRUE(graph) << errors.Report();
    auto* animator = GameObject::Create("a")->AddComponent<Animator>();
    animator->SetController(graph);
    std::vector<std::string> events;
    animator->AddEventListener(nullptr, [&](const AnimationEvent& e) { events.push_back(e.name); });

    // The clip time ends at 0.5, then 1.5, then 2.5. The first step gives the entry's Start, and
    // each of the others crosses one boundary and gives End followed by Start.
    animator->Advance(0.5f);
    animator->Advance(1.f);
    animator->Advance(1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "End", "Start", "End", "Start"}))
        << "entry, then at each boundary the old pass's end and the new pass's start";

    events.clear();
    animator->Play("Once");
    // Three times the clip's length still gives one End, because a state that does not loop holds
    // there instead of beginning another pass.
    animator->Advance(3.f);
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "End"}));
}

// Hears events by being a component on the animator's own object, with no registration, and notes
// each one as event@state so that a test can also check which state sent it.
class FootstepListener : public Component, public AnimationEventReceiver {
public:
    std::vector<std::string> heard;
    void OnAnimationEvent(const AnimationEvent& e) override { heard.push_back(e.name + "@" + e.state); }
};

TEST_F(AnimatorTest, EventsReachReceiversOnTheObjectAndLiveListenersOnly) {
    auto* receiver = animator->gameObject()->AddComponent<FootstepListener>();
    auto* owner = GameObject::Create("Listener");
    int ownedCalls = 0, removedCalls = 0;
    // This listener is tied to an object and must fall silent when that object is destroyed.
    animator->AddEventListener(owner, [&](const AnimationEvent&) { ++ownedCalls; });
    const int removed = animator->AddEventListener(nullptr, [&](const AnimationEvent&) { ++removedCalls; });
    animator->RemoveEventListener(removed);

    animator->SetFloat("Running", 1.f);
    animator->Play("Run");
    // 0.3 s is half of the 0.6 s run, past the left step at 0.25 but short of the right one at
    // 0.75.
    animator->Advance(0.3f);
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"FootstepLeft@Run"}));
    EXPECT_EQ(ownedCalls, 1);

    DestroyImmediate(owner);
    receiver->SetEnabled(false);
    // This reaches 0.5 s, or 0.83 of the pass, so the right step fires. The fixture's own listener
    // counts it as the second event, which proves that the silence of the others is not for lack
    // of an event.
    animator->Advance(0.2f);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(ownedCalls, 1) << "the owner is gone";
    EXPECT_EQ(receiver->heard.size(), 1u) << "a disabled receiver hears nothing";
    EXPECT_EQ(removedCalls, 0);
}

// Sets a trigger from inside a frame's Update, once: the flag is cleared afterwards, so later
// frames do not fire it again.
class SetsTrigger : public Component {
public:
    Animator* animator = nullptr;
    bool fire = false;
    void Update() override {
        if (fire) animator->SetTrigger("Victory");
        fire = false;
    }
};

TEST_F(AnimatorTest, RunsAfterUpdateInTheSameFrameOnGameTime) {
    auto* setter = GameObject::Create("Setter")->AddComponent<SetsTrigger>();
    setter->animator = animator;
    setter->fire = true;
    Step();
    EXPECT_TRUE(animator->IsInState("Victory")) << "a trigger set in Update is taken the same frame";

    Step(30);
    const float before = animator->normalizedTime();
    // One frame that took the trigger and 30 more are 31 frames of 1/60 s on a clip of one second.
    EXPECT_NEAR(before, 31.f / 60.f, 1e-3f);
    Time::SetTimeScale(0.f);
    Step(30);
    EXPECT_EQ(animator->normalizedTime(), before) << "game time stopped";
    // The time scale is still 0, so the half second gained by the next 30 frames can come only
    // from unscaled time.
    animator->SetUnscaledTime(true);
    Step(30);
    EXPECT_NEAR(animator->normalizedTime(), before + 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, ReactivatedObjectStartsTheGraphAnew) {
    animator->SetFloat("Running", 1.f);
    Step();
    ASSERT_TRUE(animator->IsInState("Run"));
    animator->gameObject()->SetActive(false);
    // By default switching the object off and on discards both the current state and the parameter
    // values.
    animator->gameObject()->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->GetFloat("Running"), 0.f);

    // With this set the same off and on must leave the animator in Run.
    animator->SetKeepStateOnDisable(true);
    animator->SetFloat("Running", 1.f);
    Step();
    animator->gameObject()->SetActive(false);
    animator->gameObject()->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Run"));
}

TEST_F(AnimatorTest, MisusedParametersWarnOnceAndChangeNothing) {
    LogCapture log;
    // Three different mistakes are made three times each; the expected count is 3 and not 9,
    // because a repeated mistake is reported once.
    for (int i = 0; i < 3; ++i) {
        animator->SetFloat("Runing", 1.f);  // misspelt
        animator->SetTrigger("Running");    // a float, not a trigger
        // NaN is refused although the parameter exists and is a float, and the stored value stays
        // at 0.
        animator->SetFloat(Animator::StringToHash("Running"), NAN);
    }
    // The joined log text is built only if the check fails, since the message is not evaluated
    // otherwise.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3) << [&] {
        std::string all;
        for (const auto& l : log.lines()) all += l.text + "\n";
        return all;
    }();
    EXPECT_TRUE(log.Contains("\"Runing\""));
    EXPECT_TRUE(log.Contains("parameter \"Running\" is a float"));
    EXPECT_EQ(animator->GetFloat("Running"), 0.f);
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, DampedFloatApproachesItsTarget) {
    const int32_t running = Animator::StringToHash("Running");
    // The last two arguments are the damping time and the time step. The value moves part of the
    // way on each call, without the animator being advanced, so the caller has to keep calling it.
    animator->SetFloat(running, 1.f, 0.1f, 1.f / 60.f);
    const float first = animator->GetFloat(running);
    EXPECT_GT(first, 0.f);
    EXPECT_LT(first, 0.5f);
    // Another second of calls is ten damping times, enough to close the gap to within 0.001.
    for (int i = 0; i < 60; ++i) animator->SetFloat(running, 1.f, 0.1f, 1.f / 60.f);
    EXPECT_NEAR(animator->GetFloat(running), 1.f, 1e-3f);
}

}  // namespace

// The match controllers' state machine: the order of a change, the per-frame forward, and a
// change made from inside a state's OnStart.
#include "game/core/StateMachineBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

// Phase's base takes Owner as its template argument and Owner::Go builds a Phase, so one of the
// two has to be declared ahead; Phase's bodies follow once Owner is complete.
class Owner;

class Phase : public StateBase<Owner> {
public:
    Phase(Owner* owner, std::string phaseId) : StateBase(owner), id(std::move(phaseId)) {}
    void OnStart() override;
    void OnUpdate() override;
    void OnEnd() override;
    std::string id;
    std::string next;  // when set, OnStart changes to a state of this name
};

class Owner : public StateMachineBase<Owner> {
public:
    std::vector<std::string> calls;
    // Sets next before ChangeState, since OnStart runs inside that call and reads it.
    void Go(const std::string& id, const std::string& next = "") {
        auto state = std::make_unique<Phase>(this, id);
        state->next = next;
        ChangeState(std::move(state));
    }
    // The cast yields null when no state is held, which reads as "none".
    std::string Current() const {
        auto* s = dynamic_cast<Phase*>(CurrentState());
        return s ? s->id : "none";
    }
};

// Records Current() first, so the log shows whether the machine had already switched when it
// called OnStart. A set next then re-enters ChangeState from within it.
void Phase::OnStart() {
    context->calls.push_back(id + ".start(current " + context->Current() + ")");
    if (!next.empty()) {
        context->Go(next);
        // Still running on a state that has been replaced: it must still be alive here.
        context->calls.push_back(id + ".start done");
    }
}
void Phase::OnUpdate() { context->calls.push_back(id + ".update"); }
void Phase::OnEnd() { context->calls.push_back(id + ".end"); }

using Calls = std::vector<std::string>;

class StateMachineBaseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        owner = GameObject::Create("Controller")->AddComponent<Owner>();
    }
    Owner* owner = nullptr;
};

TEST_F(StateMachineBaseTest, WalksChangesAndForwardsTheFrameToTheCurrentState) {
    Step(1);
    EXPECT_TRUE(owner->calls.empty()) << "no state, nothing per frame";

    owner->Go("Init");
    EXPECT_EQ(owner->calls, (Calls{"Init.start(current Init)"})) << "only the new state's OnStart";
    owner->calls.clear();

    owner->Go("Play");
    EXPECT_EQ(owner->calls, (Calls{"Init.end", "Play.start(current Play)"}));
    owner->calls.clear();

    // Two steps, two updates: each frame is forwarded once, and to Play alone, not to the ended
    // Init.
    Step(2);
    EXPECT_EQ(owner->calls, (Calls{"Play.update", "Play.update"}));
}

TEST_F(StateMachineBaseTest, AChangeFromInsideOnStartEndsThatStateAndTheOuterCallDoesNothingMore) {
    owner->Go("Init");
    owner->calls.clear();
    // Start's OnStart calls Go again, so Start.end and Hiding's start are logged before
    // "Start.start done". A further entry after that would mean the outer change went on after the
    // inner one.
    owner->Go("Start", "Hiding");
    EXPECT_EQ(owner->calls, (Calls{"Init.end", "Start.start(current Start)", "Start.end",
                                   "Hiding.start(current Hiding)", "Start.start done"}));
    EXPECT_EQ(owner->Current(), "Hiding");
    owner->calls.clear();
    Step(1);
    EXPECT_EQ(owner->calls, (Calls{"Hiding.update"}));
}

}  // namespace

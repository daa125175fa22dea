// A scripted timeline plays into the input system at its times and frames, as a player would.
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "support/EngineFixture.h"

namespace {

class InputScriptTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // AddSystem takes ownership and hands back a plain pointer for the tests to use, so the
        // base SetUp, which the engine comes from, has to run first.
        input = engine->AddSystem(std::make_unique<InputSystem>());
    }
    InputSystem* input = nullptr;
};

TEST_F(InputScriptTest, TimelineRunsEachEntryAtTheFirstFrameThatReachesIt) {
    input->script()
        .At(0.5, ScriptedInput::Axis("Vertical", 1.f))
        .At(1.0, ScriptedInput::ReleaseAxis("Vertical"))
        .AtFrame(3, ScriptedInput::Press(KeyCode::Space))
        .AtFrame(5, ScriptedInput::Tap({40.f, 60.f}, 4));
    struct Expect {
        int frame;
        float vertical;
        bool spaceDown, spaceHeld, spaceUp;
        bool tap;  // pointer 4 down and up
    };
    // A step is 1/60 s, so 0.5 s falls on frame 30 and 1.0 s on frame 60. The rows for 29 and 59
    // show that nothing fires a frame early.
    const Expect timeline[] = {
        {1, 0.f, false, false, false, false},  {3, 0.f, true, true, false, false},
        {4, 0.f, false, false, true, false},   {5, 0.f, false, false, false, true},
        {6, 0.f, false, false, false, false},  {29, 0.f, false, false, false, false},
        {30, 1.f, false, false, false, false}, {59, 1.f, false, false, false, false},
        {60, 0.f, false, false, false, false},
    };
    int frame = 0;
    for (const Expect& e : timeline) {
        // Rows must stay in ascending frame order, because the loop can only step forward.
        while (frame < e.frame) {
            Step();
            ++frame;
        }
        EXPECT_EQ(input->GetAxis("Vertical"), e.vertical) << "frame " << frame;
        EXPECT_EQ(input->GetKeyDown(KeyCode::Space), e.spaceDown) << "frame " << frame;
        EXPECT_EQ(input->GetKey(KeyCode::Space), e.spaceHeld) << "frame " << frame;
        EXPECT_EQ(input->GetKeyUp(KeyCode::Space), e.spaceUp) << "frame " << frame;
        const Pointer* p = input->FindPointer(4);
        // On frame 6 the pointer may still be listed as released, so the test asks for down and
        // held, not mere presence.
        EXPECT_EQ(p != nullptr && p->down && p->held, e.tap) << "frame " << frame;
    }
    EXPECT_EQ(input->script().pendingCount(), 0u);
}

TEST_F(InputScriptTest, TapIsDownOneFrameAndUpTheNext) {
    // With no id given, the tap uses pointer 0.
    input->script().AtFrame(1, ScriptedInput::Tap({1.f, 2.f}));
    Step();
    ASSERT_NE(input->FindPointer(0), nullptr);
    EXPECT_TRUE(input->FindPointer(0)->down);
    Step();
    ASSERT_NE(input->FindPointer(0), nullptr);
    EXPECT_TRUE(input->FindPointer(0)->up);
    Step();
    // The released pointer is reported for one frame and is gone on the third.
    EXPECT_EQ(input->FindPointer(0), nullptr);
}

TEST_F(InputScriptTest, EntriesDueTogetherRunInTimeOrderAndRestartMovesTheOrigin) {
    // Both fall in frame 12 (0.2 s); the later time is the value left.
    input->script()
        .At(0.19, ScriptedInput::Axis("Horizontal", 0.3f))
        .At(0.185, ScriptedInput::Axis("Horizontal", 0.9f));
    Step(12);
    // The entries were added later time first, so running them in the order added would leave 0.9.
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 0.3f);

    Step(30);
    // By now 42 frames, 0.7 s, have passed. Counted from the start, an entry at 0.1 s would
    // already be overdue and fire on the next step.
    input->script().Restart();
    input->script().At(0.1, ScriptedInput::Axis("Horizontal", -1.f));
    // Five steps make 0.083 s, and the sixth reaches 0.1 s.
    Step(5);
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 0.3f) << "0.1 s after the restart, not after the start";
    Step(1);
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), -1.f);
}

}  // namespace

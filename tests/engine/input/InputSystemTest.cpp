// What the game reads from the player each frame: the joystick axes from keyboard, gamepad and
// on-screen sources, key and button edges, pointers (each touch once), rumble requests.
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

namespace {

// The helpers push events into the shared queue as a window would. Those events show in the input
// state after the next Step, whereas calls made directly on the system, such as SetVirtualAxis,
// can be read at once.
class InputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        input = engine->AddSystem(std::make_unique<InputSystem>());
    }

    // The repeat flag marks the extra key-down events that come while a key is held.
    static void Key(KeyCode key, bool down, bool repeat = false) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = key;
        e.repeat = repeat;
        InputEvents::Push(e);
    }
    // Stick values as the window reports them: y down is +1.
    static void Stick(GamepadAxis x, float vx, float vy, int pad = 0) {
        // A stick position travels as two events, one for each axis. The cast relies on the Y axis
        // following its X axis directly in the enum.
        for (int i = 0; i < 2; ++i) {
            InputEvent e;
            e.kind = InputEvent::Kind::GamepadAxisMoved;
            e.gamepad = pad;
            e.axis = static_cast<GamepadAxis>(static_cast<int>(x) + i);
            e.value = i == 0 ? vx : vy;
            InputEvents::Push(e);
        }
    }
    // The button matters for button events only; for other kinds, such as a removed pad, the
    // default is just filler.
    static void Pad(InputEvent::Kind kind, int pad = 0, GamepadButton button = GamepadButton::South) {
        InputEvent e;
        e.kind = kind;
        e.gamepad = pad;
        e.button = button;
        InputEvents::Push(e);
    }
    // Serves fingers and the mouse alike: the pointer id tells them apart, and mouseButton has a
    // meaning for the mouse.
    static void Touch(InputEvent::Kind kind, int id, Vec2 position, int mouseButton = 0) {
        InputEvent e;
        e.kind = kind;
        e.pointerId = id;
        e.position = position;
        e.mouseButton = mouseButton;
        InputEvents::Push(e);
    }

    InputSystem* input = nullptr;
};

// For each axis the value furthest from zero wins, whatever its sign. Each row feeds one or more
// sources and names the axis to read, and the result is checked on the system and through the
// static Input calls.
TEST_F(InputTest, AxesTakeTheFurthestOfKeyboardGamepadAndVirtualSources) {
    // This comes to 0.375. The dead zone works on the length of the stick vector and not on each
    // axis: (0.15, 0.15) has a length of about 0.212, which is past 0.2 although neither part is,
    // and its horizontal share after rescaling is about 0.011.
    const float deadZoned = (0.5f - 0.2f) / 0.8f;  // a half push, past the 0.2 dead zone, rescaled
    struct Case {
        const char* what;
        std::function<void(InputSystem&)> setup;
        const char* axis;
        float expected;
    };
    const std::vector<Case> cases = {
        {"W", [](InputSystem&) { Key(KeyCode::W, true); }, "Vertical", 1.f},
        {"S and the down arrow",
         [](InputSystem&) {
             Key(KeyCode::S, true);
             Key(KeyCode::DownArrow, true);
         },
         "Vertical", -1.f},
        {"W and S cancel",
         [](InputSystem&) {
             // Opposite keys add up to zero within the keyboard source, so neither wins by being
             // pressed last.
             Key(KeyCode::W, true);
             Key(KeyCode::S, true);
         },
         "Vertical", 0.f},
        {"left arrow", [](InputSystem&) { Key(KeyCode::LeftArrow, true); }, "Horizontal", -1.f},
        {"W and D stay inside the circle",
         [](InputSystem&) {
             // Two keys give (1, 1) with a length of about 1.414. Scaling that back to length 1
             // leaves about 0.707 on each axis, so diagonals are no faster than straight movement.
             Key(KeyCode::W, true);
             Key(KeyCode::D, true);
         },
         "Horizontal", 0.70710678f},
        {"stick up reads positive", [](InputSystem&) { Stick(GamepadAxis::LeftX, 0.f, -0.5f); }, "Vertical",
         deadZoned},
        {"stick inside the dead zone", [](InputSystem&) { Stick(GamepadAxis::LeftX, 0.15f, 0.f); },
         "Horizontal", 0.f},
        {"diagonal past the radial dead zone", [](InputSystem&) { Stick(GamepadAxis::LeftX, 0.15f, 0.15f); },
         "Horizontal", 0.15f * ((std::sqrt(0.045f) - 0.2f) / 0.8f) / std::sqrt(0.045f)},
        {"right stick", [](InputSystem&) { Stick(GamepadAxis::RightX, 1.f, 0.f); }, "HorizontalRot", 1.f},
        {"J looks left", [](InputSystem&) { Key(KeyCode::J, true); }, "HorizontalRot", -1.f},
        {"I looks up", [](InputSystem&) { Key(KeyCode::I, true); }, "VerticalRot", 1.f},
        {"K and L stay inside the circle",
         [](InputSystem&) {
             // K pulls the vertical look axis down and L pushes the horizontal one right, so the
             // vertical part of the shortened vector is negative.
             Key(KeyCode::K, true);
             Key(KeyCode::L, true);
         },
         "VerticalRot", -0.70710678f},
        {"right stick pushed down", [](InputSystem&) { Stick(GamepadAxis::RightX, 0.f, 1.f); }, "VerticalRot",
         -1.f},
        {"full key beats a virtual -0.6",
         [](InputSystem& in) {
             Key(KeyCode::D, true);
             in.SetVirtualAxis("Horizontal", -0.6f);
         },
         "Horizontal", 1.f},
        {"virtual -0.6 beats a half stick",
         [](InputSystem& in) {
             // The half push counts as 0.375 after the dead zone, so the virtual value is further
             // from zero and its negative sign is kept.
             Stick(GamepadAxis::LeftX, 0.5f, 0.f);
             in.SetVirtualAxis("Horizontal", -0.6f);
         },
         "Horizontal", -0.6f},
        {"two virtual sources",
         [](InputSystem& in) {
             in.SetVirtualAxis("Vertical", 0.3f);
             // The first call names no source and this one names an object, so the two values are
             // stored side by side and do not overwrite each other.
             in.SetVirtualAxis("Vertical", -0.8f, GameObject::Create("RightJoystick"));
         },
         "Vertical", -0.8f},
        {"virtual values are clamped", [](InputSystem& in) { in.SetVirtualAxis("Vertical", 3.f); },
         "Vertical", 1.f},
        {"a set axis overrides everything",
         [](InputSystem& in) {
             Key(KeyCode::W, true);
             // A value set this way replaces the comparison altogether, so it wins although the
             // held key would give 1.
             in.SetAxis("Vertical", 0.25f);
         },
         "Vertical", 0.25f},
    };
    for (const Case& c : cases) {
        // Every case gets a new engine and input system, so keys and virtual values of one row
        // cannot leak into the next. The old engine is destroyed before its successor is built.
        engine.reset();
        engine = std::make_unique<Engine>();
        input = engine->AddSystem(std::make_unique<InputSystem>());
        c.setup(*input);
        // The queued events become readable state in this step.
        Step();
        EXPECT_NEAR(input->GetAxis(c.axis), c.expected, 1e-5f) << c.what;
        EXPECT_NEAR(Input::GetAxis(c.axis), c.expected, 1e-5f) << c.what << " (through Input)";
    }
}

// Virtual values are stored per axis and source. They stop counting when set to zero, when their
// source object is destroyed, or when the source is cleared, and the next strongest source then
// takes over.
TEST_F(InputTest, VirtualSourcesStopCountingWhenClearedOrDestroyed) {
    auto* left = GameObject::Create("LeftJoystick");
    auto* other = GameObject::Create("OtherJoystick");
    input->SetVirtualAxis("Horizontal", 0.9f, left);
    input->SetVirtualAxis("Horizontal", -0.4f, other);
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 0.9f);
    input->SetVirtualAxis("Horizontal", 0.f, left);  // released
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), -0.4f) << "each source keeps its own value";
    input->SetVirtualAxis("Horizontal", 0.9f, left);
    // Removes the object without waiting for the end of a frame, so its 0.9 must be gone by the
    // very next read.
    DestroyImmediate(left);
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), -0.4f);
    input->ClearVirtualAxes(other);
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 0.f);

    input->SetAxis("Horizontal", 0.5f);
    // Lifts the override. No other source is left on this axis, so it falls back to zero.
    input->ReleaseAxis("Horizontal");
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 0.f);

    LogCapture log;
    EXPECT_EQ(input->GetAxis("Zoom"), 0.f);
    EXPECT_EQ(input->GetAxis("Zoom"), 0.f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "an unknown axis warns once";
    // After a virtual value is set, the name that was unknown a moment ago reads like any other
    // axis.
    input->SetVirtualAxis("Zoom", 0.5f);
    EXPECT_FLOAT_EQ(input->GetAxis("Zoom"), 0.5f) << "an axis with virtual values needs no definition";
}

// Down and up are edges seen in one frame, while the held state lasts from the press to the
// release. Steps between the events separate the frames.
TEST_F(InputTest, KeysAndButtonsReportEdgesForOneFrame) {
    Key(KeyCode::Space, true);
    // The pad is never announced by an event of its own; its first button press is enough. Its
    // number is 3, so buttons are found without naming a pad.
    Pad(InputEvent::Kind::GamepadButtonDown, 3, GamepadButton::South);
    Step();
    EXPECT_TRUE(input->GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input->GetKey(KeyCode::Space));
    EXPECT_TRUE(input->GetButtonDown(GamepadButton::South));
    EXPECT_TRUE(input->gamepadConnected()) << "a pad heard from counts as connected";

    Key(KeyCode::Space, true, /*repeat=*/true);
    Step();
    EXPECT_FALSE(input->GetKeyDown(KeyCode::Space)) << "repeats are not presses";
    EXPECT_TRUE(input->GetKey(KeyCode::Space));
    EXPECT_TRUE(input->GetButton(GamepadButton::South));
    EXPECT_FALSE(input->GetButtonDown(GamepadButton::South));

    Key(KeyCode::Space, false);
    Pad(InputEvent::Kind::GamepadButtonUp, 3, GamepadButton::South);
    Step();
    EXPECT_TRUE(input->GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input->GetKey(KeyCode::Space));
    EXPECT_TRUE(input->GetButtonUp(GamepadButton::South));
    Step();
    EXPECT_FALSE(input->GetKeyUp(KeyCode::Space));

    Key(KeyCode::E, true);  // pressed and released between two frames
    // Both edges are reported in the same frame and the key does not read as held. Code that looks
    // only at the held state would miss such a quick press.
    Key(KeyCode::E, false);
    Step();
    EXPECT_TRUE(input->GetKeyDown(KeyCode::E));
    EXPECT_TRUE(input->GetKeyUp(KeyCode::E));
    EXPECT_FALSE(input->GetKey(KeyCode::E));

    Pad(InputEvent::Kind::GamepadRemoved, 3);
    Step();
    EXPECT_FALSE(input->gamepadConnected());
}

// Follows one finger through press, move and release, and then a tap that fits inside one frame.
// The id 7 identifies the finger and is not a position in the list.
TEST_F(InputTest, EachTouchIsOnePointerFromDownToUp) {
    Touch(InputEvent::Kind::PointerDown, 7, {100.f, 200.f});
    Touch(InputEvent::Kind::PointerDown, 7, {101.f, 200.f});  // a repeated down is the same press
    Step();
    ASSERT_EQ(input->pointers().size(), 1u);
    EXPECT_EQ(input->touchCount(), 1);
    const Pointer* p = input->FindPointer(7);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->down && p->held && !p->up);
    EXPECT_EQ(p->pressPosition, Vec2(100.f, 200.f));

    Touch(InputEvent::Kind::PointerMove, 7, {130.f, 180.f});
    Step();
    // The pointer is looked up again after each step, because the list may have changed and the
    // old address is not to be relied on.
    p = input->FindPointer(7);
    EXPECT_FALSE(p->down) << "down is reported in one frame only";
    // Measured from the repeated down at (101, 200), not from the press position: 130 - 101 = 29
    // and 180 - 200 = -20. The repeated event moves the pointer without starting a new press.
    EXPECT_EQ(p->delta, Vec2(29.f, -20.f));

    Touch(InputEvent::Kind::PointerUp, 7, {130.f, 180.f});
    Step();
    p = input->FindPointer(7);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->up && !p->held);
    Step();
    EXPECT_TRUE(input->pointers().empty()) << "gone the frame after it went up";

    // A tap inside one frame still shows, once.
    Touch(InputEvent::Kind::PointerDown, 2, {5.f, 5.f});
    // Both events arrive before the step, so the pointer shows down and up together, is not held,
    // and stays in the list for that one frame.
    Touch(InputEvent::Kind::PointerUp, 2, {5.f, 5.f});
    Step();
    ASSERT_EQ(input->pointers().size(), 1u);
    EXPECT_TRUE(input->pointers()[0].down && input->pointers()[0].up && !input->pointers()[0].held);
    Step();
    EXPECT_TRUE(input->pointers().empty());
}

// Moving the mouse or pressing its right button updates the mouse state but adds no pointer. The
// left button does add one, which is not counted as a touch.
TEST_F(InputTest, MouseLeftButtonIsAPointerOtherButtonsAreButtons) {
    Touch(InputEvent::Kind::PointerMove, Pointer::kMouse, {10.f, 10.f});
    Touch(InputEvent::Kind::PointerDown, Pointer::kMouse, {10.f, 10.f}, /*right*/ 1);
    Step();
    EXPECT_TRUE(input->pointers().empty());
    EXPECT_TRUE(input->GetMouseButtonDown(1));
    EXPECT_EQ(input->mousePosition(), Vec2(10.f, 10.f));

    Touch(InputEvent::Kind::PointerDown, Pointer::kMouse, {20.f, 10.f}, 0);
    Step();
    ASSERT_NE(input->FindPointer(Pointer::kMouse), nullptr);
    EXPECT_FALSE(input->FindPointer(Pointer::kMouse)->isTouch());
    EXPECT_EQ(input->touchCount(), 0);
    // While the button is held, a plain move event is enough to carry the pointer along.
    Touch(InputEvent::Kind::PointerMove, Pointer::kMouse, {25.f, 10.f});
    Step();
    EXPECT_EQ(input->FindPointer(Pointer::kMouse)->position, Vec2(25.f, 10.f)) << "a drag moves the pointer";
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingNextFrame) {
    Key(KeyCode::W, true);
    Touch(InputEvent::Kind::PointerDown, 1, {1.f, 1.f});
    Stick(GamepadAxis::LeftX, 1.f, 0.f);
    Step();
    ASSERT_EQ(input->GetAxis("Vertical"), 1.f);
    // The releases are not applied on the spot; they come out in the next step as ordinary up
    // edges, so code waiting for a key or pointer to go up still sees it. The stick is centred as
    // well.
    input->ReleaseAll();  // focus lost: the releases will never be reported
    Step();
    EXPECT_TRUE(input->GetKeyUp(KeyCode::W));
    EXPECT_EQ(input->GetAxis("Vertical"), 0.f);
    EXPECT_EQ(input->GetAxis("Horizontal"), 0.f);
    EXPECT_TRUE(input->FindPointer(1)->up);
}

// Requests wait in a list until someone takes them. Strengths are brought into 0 to 1 and a
// negative duration becomes 0.
TEST_F(InputTest, RumbleRequestsAreKeptClampedUntilTaken) {
    Input::Rumble(0.5f, 2.f, 0.3f);
    // NaN gets its own handling here, since ordinary comparisons with it are false; it has to end
    // up as 0.
    Input::Rumble(-1.f, NAN, -4.f);
    ASSERT_EQ(input->pendingRumble().size(), 2u);
    EXPECT_EQ(input->pendingRumble()[0].high, 1.f);
    EXPECT_EQ(input->pendingRumble()[1].low, 0.f);
    EXPECT_EQ(input->pendingRumble()[1].high, 0.f);
    EXPECT_EQ(input->pendingRumble()[1].seconds, 0.f);
    // Taking hands over the waiting requests and empties the list, so each request is delivered
    // once.
    EXPECT_EQ(input->TakeRumbleRequests().size(), 2u);
    EXPECT_TRUE(input->pendingRumble().empty());
    // The loop index serves as the duration, which tells the requests apart. Of the 40 sent, 16
    // stay, and a last duration of 39 shows that the newest one is among them.
    for (int i = 0; i < 40; ++i) input->Rumble(0.1f, 0.1f, static_cast<float>(i));
    ASSERT_EQ(input->pendingRumble().size(), 16u) << "nobody taking them (headless) must not grow forever";
    EXPECT_EQ(input->pendingRumble().back().seconds, 39.f);
}

// Uses a bare engine with no input system added, so the static calls have nothing to forward to.
// They return zero, false or an empty list instead of failing.
TEST(InputFacadeTest, WithoutAnInputSystemEverythingReadsNeutralAndWarnsOnce) {
    Engine engine;
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::pointers().empty());
    Input::Rumble(1.f, 1.f, 1.f);
    // Four different calls were made above, so the single warning is shared between them and not
    // given once per function.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace

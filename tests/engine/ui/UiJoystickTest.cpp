/*
 * Checks how a finger's offset from a stick's centre turns into axis values, and how a stick lets
 * go of its finger. Send only queues an event; the Step after it carries the event through to the
 * axes, so expectations follow a Step. Release and deactivation are the exceptions: they are
 * checked without one, because they must zero the axes at once.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/VirtualJoystick.h"
#include "tests/engine/ui/UiFixture.h"

// The joystick driven by real input events: window events -> input system -> UI -> virtual axes.
class UiJoystickTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The input system goes in before the UI system, so events pushed before a Step reach the
        // stick within that same Step.
        input = engine->AddSystem(std::make_unique<InputSystem>());
        engine->AddSystem(std::make_unique<UiSystem>());
        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        Image* area = UiFactory::CreateImage("LeftStick", canvas->transform(), Colors::clear);
        RectTransform* a = area->rectTransform();
        a->SetAnchors({0, 0}, {0.5f, 0.5f});  // the lower-left quarter of the screen
        // With no size delta the rect equals its anchored quarter: 540 by 960 on a 1080 by 1920
        // screen, which puts its centre at (270, 480).
        a->SetSizeDelta({0, 0});
        stick = area->gameObject()->AddComponent<VirtualJoystick>();
        Image* bg = UiFactory::CreateImage("Background", area->transform());
        // The background lies over the area, so it must not take the press meant for the stick's
        // own object.
        bg->SetRaycastTarget(false);
        bg->rectTransform()->SetSizeDelta({300, 300});  // centred at (270, 480)
        knob = UiFactory::CreateRect("Knob", bg->transform());
        stick->SetBackground(bg->rectTransform());
        stick->SetKnob(knob);
    }
    // The finger id ties down, move and up together as one press; a different id stands for
    // another finger.
    void Send(InputEvent::Kind kind, Vec2 at, int finger = 3) {
        InputEvent e;
        e.kind = kind;
        e.pointerId = finger;
        e.position = at;
        InputEvents::Push(e);
    }

    InputSystem* input = nullptr;
    VirtualJoystick* stick = nullptr;
    RectTransform* knob = nullptr;
};

TEST_F(UiJoystickTest, DragPushesTheAxesInsideTheUnitCircle) {
    Send(InputEvent::Kind::PointerDown, {270, 480});
    Step();
    EXPECT_TRUE(stick->isHeld());
    // The background is 300 across, so full deflection is 150 from the centre and 75 gives 0.5.
    Send(InputEvent::Kind::PointerMove, {270 + 75, 480});
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
    EXPECT_EQ(knob->anchoredPosition(), Vec2(75, 0));
    // The offset (600, 600) is cut to length 1, which leaves 1/√2, about 0.7071, on each axis
    // rather than 1 on both.
    Send(InputEvent::Kind::PointerMove, {270 + 600, 480 + 600});  // far off, beyond the area too
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7071f, 1e-3f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.7071f, 1e-3f);
    Send(InputEvent::Kind::PointerUp, {270 + 600, 480 + 600});
    Step();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(knob->anchoredPosition(), Vec2(0, 0));
}

TEST_F(UiJoystickTest, ReleaseActsAsIfTheFingerWereLifted) {
    // The press alone gives full deflection: the offset is taken from the stick's centre, not from
    // where the finger first landed.
    Send(InputEvent::Kind::PointerDown, {270, 480 + 150});
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
    stick->Release();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    Send(InputEvent::Kind::PointerMove, {270, 480 - 150});
    Step();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f) << "the same finger no longer steers";
    Send(InputEvent::Kind::PointerUp, {270, 480 - 150});
    // The old finger's release and a new finger's press arrive in the same frame, and the new one
    // must take hold.
    Send(InputEvent::Kind::PointerDown, {270, 480 - 150}, 4);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.f);
    stick->gameObject()->SetActive(false);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(UiJoystickTest, TwoSticksTakeOneFingerEach) {
    Canvas* canvas = FindFirstObjectOfType<Canvas>();
    Image* rightArea = UiFactory::CreateImage("RightStick", canvas->transform(), Colors::clear);
    rightArea->rectTransform()->SetAnchors({0.5f, 0}, {1, 0.5f});
    rightArea->rectTransform()->SetSizeDelta({0, 0});
    auto* right = rightArea->gameObject()->AddComponent<VirtualJoystick>();
    // Separate axis names keep the two sticks from writing to the same values.
    right->horizontalAxis = "HorizontalRot";
    right->verticalAxis = "VerticalRot";
    // This stick has no background to size it, so its radius is set by hand: 50 out of 100 gives
    // 0.5.
    right->SetRadius(100);
    Send(InputEvent::Kind::PointerDown, {270 - 150, 480}, 1);
    Send(InputEvent::Kind::PointerDown, {810 + 50, 480}, 2);  // the right area's centre is (810, 480)
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("HorizontalRot"), 0.5f);
}

// The free-look orbit: its axes, its rings, and input driving it.
#include <gtest/gtest.h>

#include "engine/camera/FreeLookCamera.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/camera/CameraFixture.h"

namespace {

// Drives a free-look rig by writing its two axes, or by feeding them input, then steps the engine
// and reads back the axes or the game camera's pose. The rig normalises its axes during the step,
// so a value is only in range after Step(). The base fixture's brain carries the rig's pose to the
// camera, with a blend time of zero so that it arrives at once.
class FreeLookCameraTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        target = GameObject::Create("Target")->transform();
        target->SetPosition(Vec3(2.f, 0.f, 3.f));
        GameObject* go = GameObject::Create("FreeLook");
        rig = go->AddComponent<FreeLookCamera>();
        rig->SetFollow(target);
        rig->SetLookAt(target);
        // Each pair is height above the target, then radius, ordered top, middle, bottom; a
        // vertical axis of 1 picks the first and 0 the last.
        rig->orbits = {{{6.f, 2.f}, {3.f, 4.f}, {0.5f, 2.f}}};
    }
    Transform* target = nullptr;
    FreeLookCamera* rig = nullptr;
};

TEST_F(FreeLookCameraTest, HeadingWrapsAndHeightClamps) {
    struct Case {
        float x, y;
        float wrappedX, clampedY;
    };
    // Headings land in -180 up to but not including 180: 540 - 720 = -180, and -900 + 720 = -180
    // as well.
    const Case cases[] = {
        {190.f, 1.5f, -170.f, 1.f}, {-190.f, -0.2f, 170.f, 0.f}, {540.f, 0.25f, -180.f, 0.25f},
        {45.f, 0.5f, 45.f, 0.5f},   {-900.f, 7.f, -180.f, 1.f},
    };
    for (const Case& c : cases) {
        rig->xAxis.value = c.x;
        rig->yAxis.value = c.y;
        Step();
        EXPECT_NEAR(rig->xAxis.value, c.wrappedX, 1e-3f) << "x " << c.x;
        EXPECT_FLOAT_EQ(rig->yAxis.value, c.clampedY) << "y " << c.y;
    }
}

TEST_F(FreeLookCameraTest, TheRingsPlaceTheCameraBehindTheHeadingLookingAtTheTarget) {
    struct Case {
        float x, y;
        Vec3 offset;  // from the target
    };
    // Halfway between two rings both numbers are averaged: at 0.75 the height is (3 + 6) / 2 = 4.5
    // and the radius (4 + 2) / 2 = 3.
    const Case cases[] = {
        {0.f, 1.f, {0.f, 6.f, -2.f}},     // top ring, heading north: behind is south
        {0.f, 0.5f, {0.f, 3.f, -4.f}},    // middle
        {0.f, 0.f, {0.f, 0.5f, -2.f}},    // bottom
        {90.f, 0.5f, {-4.f, 3.f, 0.f}},   // heading east: the camera stands west
        {0.f, 0.75f, {0.f, 4.5f, -3.f}},  // between middle and top
    };
    for (const Case& c : cases) {
        rig->xAxis.value = c.x;
        rig->yAxis.value = c.y;
        Step();
        ExpectNear(CameraPosition(), target->position() + c.offset, 1e-3f);
        const Vec3 towards = glm::normalize(target->position() - CameraPosition());
        EXPECT_NEAR(glm::dot(camera->transform()->forward(), towards), 1.f, 1e-4f);
    }
}

TEST_F(FreeLookCameraTest, NamedInputAxesTurnTheOrbitAtTheirSpeed) {
    InputSystem* input = engine->AddSystem(std::make_unique<InputSystem>());
    rig->xAxis.inputAxisName = "HorizontalRot";
    rig->xAxis.maxSpeed = 90.f;
    rig->yAxis.inputAxisName = "VerticalRot";
    rig->yAxis.maxSpeed = 0.5f;
    rig->yAxis.invertInput = true;
    rig->yAxis.value = 0.5f;
    input->SetAxis("HorizontalRot", 1.f);
    input->SetAxis("VerticalRot", 0.5f);
    Step(60);  // one second
    EXPECT_NEAR(rig->xAxis.value, 90.f, 0.1f);
    EXPECT_NEAR(rig->yAxis.value, 0.25f, 0.01f) << "inverted: pushing up lowers the camera";
    // Two more seconds add 180 degrees, 90 + 180 = 270, which wraps to -90; the height would reach
    // 0.25 - 0.5 = -0.25 and stops at 0.
    Step(120);
    EXPECT_NEAR(rig->xAxis.value, -90.f, 0.2f) << "270 degrees wraps";
    EXPECT_FLOAT_EQ(rig->yAxis.value, 0.f);
}

TEST_F(FreeLookCameraTest, RecenteringBringsTheHeadingBehindTheTargetAfterTheWait) {
    // The wait is 0.5 s. Fifteen steps are only 0.25 s, so the heading must not have moved at all;
    // sixty more leave 0.75 s for the turn to the target's yaw of 30.
    rig->recenterToTargetHeading = {true, 0.5f, 0.2f};
    target->SetEulerAngles(Vec3(0.f, 30.f, 0.f));
    rig->xAxis.value = 120.f;
    Step(15);
    EXPECT_FLOAT_EQ(rig->xAxis.value, 120.f) << "still waiting";
    Step(60);
    EXPECT_NEAR(rig->xAxis.value, 30.f, 0.5f);
}

}  // namespace

#include "game/core/AutoRotate.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

class AutoRotateTest : public EngineFixture {};

TEST_F(AutoRotateTest, TurnsAQuarterTurnPerSecondAboutItsLocalAxisKeepingTheOtherAngles) {
    auto* spinner = GameObject::Create("Fan")->AddComponent<AutoRotate>();
    spinner->axis = RotateAxis::Y;
    spinner->speed = 90.f;
    spinner->transform()->SetLocalEulerAngles(Vec3(10.f, 0.f, 0.f));

    Step(60);  // one second of game time
    Vec3 angles = spinner->transform()->localEulerAngles();
    EXPECT_NEAR(angles.y, 90.f, 0.01f);
    EXPECT_NEAR(angles.x, 10.f, 0.01f);
    EXPECT_NEAR(angles.z, 0.f, 0.01f);

    Step(60);
    angles = spinner->transform()->localEulerAngles();
    EXPECT_NEAR(angles.y, 180.f, 0.01f);
    EXPECT_NEAR(angles.x, 10.f, 0.01f);
}

}  // namespace

#include "game/core/AutoRotate.h"

#include <gtest/gtest.h>

#include <cmath>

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

// About x the Euler angles read back fold at 90 degrees (135 reads as 45 with y and z at 180);
// the turn must go on all the same, keeping the angles set on the other axes.
TEST_F(AutoRotateTest, TurnsPastAQuarterTurnAboutEveryAxis) {
    for (RotateAxis axis : {RotateAxis::X, RotateAxis::Y, RotateAxis::Z}) {
        const int a = static_cast<int>(axis);
        SCOPED_TRACE(a);
        auto* spinner = GameObject::Create("Fan")->AddComponent<AutoRotate>();
        spinner->axis = axis;
        spinner->speed = 90.f;
        Vec3 start(0.f);
        start[(a + 1) % 3] = 20.f;  // an angle on another axis, kept throughout
        spinner->transform()->SetLocalEulerAngles(start);
        for (int second = 1; second <= 3; ++second) {
            Step(60);
            Vec3 expected = start;
            expected[a] = 90.f * static_cast<float>(second);
            const Quat want = Quaternion::Euler(expected);
            const Quat got = spinner->transform()->localRotation();
            EXPECT_NEAR(std::abs(glm::dot(want, got)), 1.f, 1e-4f) << "after " << second << " s";
        }
        Destroy(spinner->gameObject());
        Step();
    }
}

}  // namespace

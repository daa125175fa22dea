// The brain: which live rig it shows, and how it goes from one to the next.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/camera/CameraFixture.h"

namespace {

class CameraBrainTest : public CameraFixture {};

TEST_F(CameraBrainTest, BlendPassesBetweenTheRigsAndEndsExactlyOnTheNewOne) {
    brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1.f};
    Rig("Wide", Vec3(0.f), 40.f);
    Step();
    ExpectNear(CameraPosition(), Vec3(0.f));
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40.f) << "the first rig cuts in";

    VirtualCamera* close = Rig("Close", Vec3(10.f, 0.f, 0.f), 80.f, 20, Vec3(0.f, 90.f, 0.f));
    Step(30);  // half of the blend
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), close);
    // Ease in-out is symmetric: half the time is half the way.
    EXPECT_NEAR(CameraPosition().x, 5.f, 0.01f);
    EXPECT_NEAR(camera->fieldOfView(), 60.f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(camera->transform()->rotation(), Quaternion::Euler(0.f, 45.f, 0.f)), 0.f,
                0.1f);

    Step(31);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), Vec3(10.f, 0.f, 0.f), 1e-5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 80.f);
    EXPECT_NEAR(Quaternion::Angle(camera->transform()->rotation(), close->transform()->rotation()), 0.f,
                0.01f);
}

TEST_F(CameraBrainTest, ZeroTimeCutsAndACustomPairBlendBeatsTheDefault) {
    brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1.f};
    brain->customBlends.push_back({"A", "B", {CameraBlendStyle::Linear, 0.f}});
    brain->customBlends.push_back({CameraCustomBlend::kAnyCamera, "B", {CameraBlendStyle::Linear, 2.f}});
    VirtualCamera* a = Rig("A", Vec3(0.f));
    VirtualCamera* c = Rig("C", Vec3(0.f, 5.f, 0.f), 60.f, 5);
    Step();
    VirtualCamera* b = Rig("B", Vec3(10.f, 0.f, 0.f), 60.f, 20);
    Step();
    EXPECT_FALSE(brain->IsBlending()) << "A to B has its own cut";
    ExpectNear(CameraPosition(), b->State().position);

    // C to B: the wildcard pair (2 s, linear) rather than the default.
    a->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), c);
    b->gameObject()->SetActive(true);
    Step(60);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(brain->BlendWeight(), 0.5f, 0.01f);
}

TEST_F(CameraBrainTest, HighestPriorityWinsAndTiesGoToTheMostRecentlyEnabled) {
    VirtualCamera* high = Rig("High", Vec3(1.f, 0.f, 0.f), 60.f, 30);
    VirtualCamera* tieOld = Rig("TieOld", Vec3(2.f, 0.f, 0.f), 60.f, 10);
    VirtualCamera* tieNew = Rig("TieNew", Vec3(3.f, 0.f, 0.f), 60.f, 10);
    Rig("Low", Vec3(4.f, 0.f, 0.f), 60.f, 1);  // enabled last, still loses
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high) << "priority before order";

    high->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), tieNew) << "of equal priorities, the later one";

    // Switching the older one off and on makes it the most recent.
    tieOld->gameObject()->SetActive(false);
    tieOld->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), tieOld);

    // A disabled component is not live either.
    tieOld->SetEnabled(false);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), tieNew);
    ExpectNear(CameraPosition(), Vec3(3.f, 0.f, 0.f));

    high->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
}

TEST_F(CameraBrainTest, SwitchingMidBlendStartsFromThePictureOnScreen) {
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.f};
    Rig("A", Vec3(0.f));
    Step();
    VirtualCamera* b = Rig("B", Vec3(10.f, 0.f, 0.f), 60.f, 20);
    Step(30);
    const Vec3 shown = CameraPosition();
    ASSERT_GT(shown.x, 1.f);
    b->gameObject()->SetActive(false);
    Rig("C", Vec3(0.f, 10.f, 0.f), 60.f, 20);
    Step();
    // One frame into the new blend the camera has barely moved from where it was: no jump back to A.
    EXPECT_LT(glm::length(CameraPosition() - shown), 0.5f);
    Step(61);
    ExpectNear(CameraPosition(), Vec3(0.f, 10.f, 0.f));
}

TEST_F(CameraBrainTest, WithNoRigTheLastPictureStaysAndTheNextRigCutsIn) {
    brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1.f};
    VirtualCamera* shown = Rig("Shown", Vec3(1.f, 2.f, 3.f), 60.f, 20);
    Rig("Standby", Vec3(0.f));
    Step();
    // The shown rig destroyed with another one live: blend from the picture it left.
    Destroy(shown->gameObject());
    Step(2);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT(CameraPosition().x, 0.9f);
    Step(60);

    VirtualCamera* only = brain->ActiveVirtualCamera();
    ASSERT_NE(only, nullptr);
    Destroy(only->gameObject());
    Step(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    ExpectNear(CameraPosition(), Vec3(0.f));
    Rig("Next", Vec3(-5.f, 0.f, 0.f));
    Step();
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), Vec3(-5.f, 0.f, 0.f));
}

TEST(CameraBrainWithoutSystemTest, TheBrainNamesTheMissingSystem) {
    Engine engine;
    LogCapture log;
    GameObject::Create("Cam")->AddComponent<CameraBrain>();
    EXPECT_TRUE(log.Contains("AddSystem(std::make_unique<CameraSystem>())"));
}

}  // namespace

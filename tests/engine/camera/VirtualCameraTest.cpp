// A rig's pipeline on its own: body, aim, noise, obstacle avoidance and impulses.
#include <gtest/gtest.h>

#include "engine/camera/CameraCollider.h"
#include "engine/camera/CameraImpulseListener.h"
#include "engine/camera/CameraImpulseSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/camera/CameraFixture.h"

namespace {

// Builds one rig that follows and faces a target, then switches on one pipeline stage at a time
// and compares the pose shown by the game camera with the rig's own transform. Body and aim move
// the rig itself, while noise and wall avoidance must show up only on the camera. With damping at
// zero the resting pose is the target plus the offset, (0, 1, -10), which the tests use as their
// baseline. A derived fixture adds physics and a wall for the avoidance tests.
class VirtualCameraTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        target = GameObject::Create("Target")->transform();
        target->SetPosition(Vec3(0.f, 1.f, 0.f));
        rig = Rig("Follow", Vec3(0.f));
        rig->SetFollow(target);
        rig->SetLookAt(target);
        rig->bodyMode = CameraBodyMode::Transposer;
        rig->transposer.bindingMode = TransposerBinding::WorldSpace;
        rig->transposer.followOffset = Vec3(0.f, 0.f, -10.f);
        rig->transposer.damping = Vec3(0.f);
        rig->aimMode = CameraAimMode::HardLookAt;
    }
    Transform* target = nullptr;
    VirtualCamera* rig = nullptr;
};

TEST_F(VirtualCameraTest, TransposerFollowsWithDampingAndHardLookAtFacesTheTarget) {
    Step();
    ExpectNear(CameraPosition(), Vec3(0.f, 1.f, -10.f));
    rig->transposer.damping = Vec3(0.5f);
    target->SetPosition(Vec3(4.f, 1.f, 0.f));
    Step();
    const float x = CameraPosition().x;
    EXPECT_GT(x, 0.f);
    EXPECT_LT(x, 4.f) << "damped: catching up, not there yet";
    // Only the position is damped. The aim is worked out from where the camera really stands, so
    // it faces the target even while the body lags behind.
    const Vec3 towards = glm::normalize(target->position() - CameraPosition());
    EXPECT_NEAR(glm::dot(camera->transform()->forward(), towards), 1.f, 1e-4f);
    // The 4 m gap must shrink below 1 mm in about a second. A plain exponential with 0.5 s as its
    // time constant would still be about half a metre off, so damping settles faster than that.
    Step(60);
    ExpectNear(CameraPosition(), Vec3(4.f, 1.f, -10.f), 1e-3f);
}

TEST_F(VirtualCameraTest, LockedBindingTurnsTheOffsetWithTheTargetsYaw) {
    rig->transposer.bindingMode = TransposerBinding::LockToTargetWithWorldUp;
    // A yaw of 90 turns the offset (0, 0, -10) into (-10, 0, 0). Were the pitch applied too, the
    // height would be off by about 3.4 m.
    target->SetEulerAngles(Vec3(20.f, 90.f, 0.f));  // pitch is ignored with world up
    Step();
    ExpectNear(CameraPosition(), Vec3(-10.f, 1.f, 0.f), 1e-3f);
}

TEST_F(VirtualCameraTest, ComposerPutsTheTargetAtItsScreenPoint) {
    rig->aimMode = CameraAimMode::Composer;
    // Without damping a single step must bring the target to its point; otherwise the check would
    // catch the camera on its way there.
    rig->composer.horizontalDamping = rig->composer.verticalDamping = 0.f;
    rig->composer.screenX = 0.25f;
    rig->composer.screenY = 0.6f;
    Step();
    const Vec3 screen = camera->WorldToScreenPoint(target->position());
    // On the fixture's 1080 by 1920 screen the point is x = 270, y = 1152 pixels.
    EXPECT_NEAR(screen.x / 1080.f, 0.25f, 0.01f);
    EXPECT_NEAR(screen.y / 1920.f, 0.6f, 0.01f);
}

TEST_F(VirtualCameraTest, NoiseShakesWhatIsShownButNotTheRigItself) {
    rig->noise.amplitudeGain = 3.f;
    float largest = 0.f;
    for (int i = 0; i < 60; ++i) {
        Step();
        // Noise may pass near zero on a given frame, so the largest deviation over a second is
        // judged, not a single sample.
        largest = std::max(largest,
                           Quaternion::Angle(camera->transform()->rotation(), rig->transform()->rotation()));
        ExpectNear(rig->transform()->position(), Vec3(0.f, 1.f, -10.f));
    }
    EXPECT_GT(largest, 0.3f);
    rig->noise.amplitudeGain = 0.f;
    Step();
    ExpectNear(CameraPosition(), Vec3(0.f, 1.f, -10.f));
}

TEST_F(VirtualCameraTest, ImpulsesShakeListeningRigsAndDieAway) {
    rig->gameObject()->AddComponent<CameraImpulseListener>();
    auto* source = GameObject::Create("Door")->AddComponent<CameraImpulseSource>();
    source->impulseDefinition.amplitudeGain = 3.f;
    // Sustain and decay add up to 0.4 s, or 24 steps. The first 12 steps sample the shake while it
    // is strong, and 30 more run well past its end.
    source->impulseDefinition.sustainTime = 0.2f;
    source->impulseDefinition.decayTime = 0.2f;
    Step();
    source->GenerateImpulse();
    float largest = 0.f;
    for (int i = 0; i < 12; ++i) {
        Step();
        largest = std::max(largest, glm::length(CameraPosition() - Vec3(0.f, 1.f, -10.f)));
    }
    EXPECT_GT(largest, 0.01f);
    Step(30);
    // The system has to drop a spent impulse, not just let its strength reach zero.
    EXPECT_EQ(system->ActiveImpulseCount(), 0u);
    ExpectNear(CameraPosition(), Vec3(0.f, 1.f, -10.f));
}

// Adds a wall between target and camera to the follow rig. The base SetUp must run first, because
// the collider component goes onto the rig it creates.
class VirtualCameraColliderTest : public VirtualCameraTest {
protected:
    void SetUp() override {
        VirtualCameraTest::SetUp();
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        collider = rig->gameObject()->AddComponent<CameraCollider>();
        collider->collideAgainst = LayerMask::Bit(kWallLayer);
        collider->cameraRadius = 0.2f;
        // A wall across the line from the target to the camera, 4.5 m to 5.5 m behind the target.
        GameObject* go = GameObject::Create("Wall");
        go->SetLayer(kWallLayer);
        go->transform()->SetPosition(Vec3(0.f, 1.f, -5.f));
        wall = go->AddComponent<BoxCollider>();
        // The wall reaches 3 m to each side of the line of sight, so the camera's 0.2 m radius
        // cannot slip past an edge.
        wall->SetSize(Vec3(6.f, 6.f, 1.f));
    }
    static constexpr int kWallLayer = 8;
    CameraCollider* collider = nullptr;
    BoxCollider* wall = nullptr;
};

TEST_F(VirtualCameraColliderTest, PullsTheCameraInFrontOfAWallWithinTheLimit) {
    struct Case {
        const char* what;
        uint32_t mask;
        float distanceLimit;
        bool pulled;
    };
    // The nearest wall face is 4.5 m from either end of the line, so a limit of 8 reaches it and 3
    // does not; 0 means no limit. The cases share one collider, so the third also proves that a
    // displaced camera and its flag are released again.
    const Case cases[] = {
        {"wall in the way", LayerMask::Bit(kWallLayer), 0.f, true},
        {"limit past the wall", LayerMask::Bit(kWallLayer), 8.f, true},
        {"limit short of the wall", LayerMask::Bit(kWallLayer), 3.f, false},
        {"wall not on the mask", LayerMask::Bit(0), 0.f, false},
    };
    for (const Case& c : cases) {
        collider->collideAgainst = c.mask;
        collider->distanceLimit = c.distanceLimit;
        Step(3);
        const float z = CameraPosition().z;
        if (c.pulled) {
            // With a radius of 0.2 the camera should rest near -4.5 + 0.2 = -4.3, inside this
            // window.
            EXPECT_GT(z, -4.5f) << c.what << ": in front of the wall";
            EXPECT_LT(z, -4.f) << c.what << ": no nearer than needed";
            EXPECT_TRUE(collider->CameraWasDisplaced()) << c.what;
        } else {
            EXPECT_NEAR(z, -10.f, 1e-4f) << c.what;
            EXPECT_FALSE(collider->CameraWasDisplaced()) << c.what;
        }
        // The rig itself stays put, so its damping is not disturbed.
        EXPECT_NEAR(rig->transform()->position().z, -10.f, 1e-4f) << c.what;
    }
}

TEST_F(VirtualCameraColliderTest, TheCameraGoesBackOnceTheWallIsGone) {
    Step(3);
    // Confirms the camera was pulled in first; without that, ending at -10 would prove nothing
    // about going back.
    ASSERT_GT(CameraPosition().z, -4.5f);
    wall->gameObject()->SetActive(false);
    Step(3);
    EXPECT_NEAR(CameraPosition().z, -10.f, 1e-4f);
}

}  // namespace

// The game's camera pieces: the active-camera rule, the in-match camera, the follow camera,
// the collider's distance limit and the look-at helper.
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollider.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/ObstructionFader.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/characters/ActiveCamRule.h"
#include "game/characters/CameraController.h"
#include "game/characters/InGameCameraController.h"
#include "game/characters/LookAtTarget.h"
#include "game/characters/UpdateCameraColliderDistanceLimit.h"
#include "support/EngineFixture.h"

namespace {

VirtualCamera* MakeRig(const std::string& name) {
    return GameObject::Create(name)->AddComponent<VirtualCamera>();
}
// Looks at the object's own active flag, since the rule switches whole rig objects on and off, not
// the camera component.
bool On(VirtualCamera* rig) { return rig->gameObject()->activeSelf(); }
// Bounds the length of the difference, so the tolerance covers the three axes together, and prints
// the actual vector when it fails.
void ExpectVec(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(glm::length(actual - expected), 0.f, 1e-4f)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

class CameraActiveRuleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        overview = MakeRig("Overview");
        preview = MakeRig("Preview");
        follow = MakeRig("Follow");
    }
    // Starts empty and is filled by the rule, which adds a rig the first time it is passed in. The
    // Refs let the list outlast a destroyed rig without holding a dangling pointer.
    std::vector<Ref<VirtualCamera>> vCams;
    VirtualCamera *overview = nullptr, *preview = nullptr, *follow = nullptr;
};

// Rigs are created active, and the rule turns off just those it has in its list. That is why
// `preview` stays on after the first call and goes off only once it has been listed and another
// rig is chosen.
TEST_F(CameraActiveRuleTest, ExactlyTheGivenRigOfTheListIsOn) {
    ActiveCamRule::ChangeActiveCam(vCams, overview);
    EXPECT_TRUE(On(overview));
    EXPECT_TRUE(On(preview)) << "never passed in: left alone";
    ActiveCamRule::ChangeActiveCam(vCams, preview);
    EXPECT_FALSE(On(overview));
    EXPECT_TRUE(On(preview));
    ActiveCamRule::ChangeActiveCam(vCams, preview);
    EXPECT_TRUE(On(preview)) << "the same rig twice stays on";
    EXPECT_EQ(vCams.size(), 2u) << "and is listed once";
    ActiveCamRule::ChangeActiveCam(vCams, follow);
    EXPECT_FALSE(On(overview));
    EXPECT_FALSE(On(preview));
    EXPECT_TRUE(On(follow));
    ActiveCamRule::ChangeActiveCam(vCams, overview);
    EXPECT_TRUE(On(overview));
    EXPECT_FALSE(On(follow));
    // Going back to a rig already in the list does not add it again, so three rigs give three
    // entries however often they take turns.
    EXPECT_EQ(vCams.size(), 3u);
}

TEST_F(CameraActiveRuleTest, ReEnablingMakesTheRigWinAPriorityTieOnScreen) {
    engine->AddSystem(std::make_unique<CameraSystem>());
    CameraBrain* brain = GameObject::Create("Main Camera")->AddComponent<CameraBrain>();
    // With no blend time the brain cuts straight to the new rig, so one frame is enough to read
    // the result.
    brain->defaultBlend.time = 0.f;
    // `preview` and `follow` are live too (never listed) and were made after `overview`; all
    // share a priority, yet the rule's rig is the one on screen.
    ActiveCamRule::ChangeActiveCam(vCams, overview);
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), overview);
}

TEST_F(CameraActiveRuleTest, AnAbsentRigChangesNothingAndDestroyedOnesAreSkipped) {
    ActiveCamRule::ChangeActiveCam(vCams, overview);
    ActiveCamRule::ChangeActiveCam(vCams, preview);
    LogCapture log;
    // Null is refused before anything is switched: `preview` stays on, the list keeps its two
    // entries and one warning is logged.
    ActiveCamRule::ChangeActiveCam(vCams, nullptr);
    EXPECT_TRUE(On(preview)) << "the match keeps its view";
    EXPECT_EQ(vCams.size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Destroyed at once, so the list holds a dead entry when the next call walks it. The call must
    // step over that entry and still turn `preview` off.
    DestroyImmediate(overview->gameObject());
    ActiveCamRule::ChangeActiveCam(vCams, follow);
    EXPECT_TRUE(On(follow));
    EXPECT_FALSE(On(preview));
}

class CameraInGameControllerTest : public EngineFixture {};

TEST_F(CameraInGameControllerTest, CullingMaskAndFaderTarget) {
    GameObject* cam = GameObject::Create("Main Camera");
    auto* controller = GameObject::Create("Camera controller")->AddComponent<InGameCameraController>();
    controller->cam = cam->AddComponent<Camera>();
    controller->fadeObstruction = cam->AddComponent<ObstructionFader>();
    // The two masks share no bits, so a mask that was merged instead of replaced would fail both
    // checks. True selects the kill-cam mask, false the normal one.
    controller->camLayerMask = 0x0Fu;
    controller->killCamLayerMask = 0xF0u;
    controller->SetCamCullingMask(true);
    EXPECT_EQ(controller->cam->cullingMask(), 0xF0u);
    controller->SetCamCullingMask(false);
    EXPECT_EQ(controller->cam->cullingMask(), 0x0Fu);
    GameObject* hider = GameObject::Create("Hider");
    controller->SetFadeObstruction(hider);
    EXPECT_EQ(controller->fadeObstruction->target(), hider);
    controller->SetFadeObstruction(nullptr);
    EXPECT_EQ(controller->fadeObstruction->target(), nullptr);
}

class CameraControllerTest : public EngineFixture {};

TEST_F(CameraControllerTest, FollowsAtItsOffsetByAShareOfTheGapEachFrame) {
    Transform* target = GameObject::Create("Player")->transform();
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition(Vec3(0.f, 5.f, -5.f));
    // Built inactive so the target is set before creation, as the editor does.
    go->SetActive(false);
    auto* follow = go->AddComponent<CameraController>();
    follow->targetFollow = target;
    follow->transitionSpeed = 6.f;  // 6 x 1/60 s: a tenth of the gap per frame
    go->SetActive(true);
    EXPECT_EQ(CameraController::Instance(), follow);
    // The offset is taken when the component comes alive: camera (0, 5, -5) less target (0, 0, 0).
    ExpectVec(follow->offset, Vec3(0.f, 5.f, -5.f));

    // The camera now wants (10, 5, -5) and stands at (0, 5, -5). A tenth of the gap of 10 puts x
    // at 1 after one frame.
    target->SetPosition(Vec3(10.f, 0.f, 0.f));
    Step();
    EXPECT_NEAR(go->transform()->position().x, 1.f, 1e-4f);
    // 1000 x 1/60 s is about 16.7; unless the share is capped at 1, the camera would shoot far
    // past the target.
    follow->transitionSpeed = 1000.f;  // t reaches 1: snaps
    Step();
    ExpectVec(go->transform()->position(), Vec3(10.f, 5.f, -5.f));

    follow->offset = Vec3(0.f, 1.f, 0.f);
    // Replaces the altered offset with (0, 5, -5), the starting value. It is also the present gap,
    // (10, 5, -5) less (10, 0, 0).
    follow->ResetOffset();
    ExpectVec(follow->offset, Vec3(0.f, 5.f, -5.f));
}

class CameraColliderDistanceLimitTest : public EngineFixture {};

TEST_F(CameraColliderDistanceLimitTest, TheLimitIsTheDistanceLessTheOffsetAndNeverUnderTwo) {
    GameObject* rigObject = GameObject::Create("Observe");
    auto* rig = rigObject->AddComponent<VirtualCamera>();
    auto* collider = rigObject->AddComponent<CameraCollider>();
    auto* limit = rigObject->AddComponent<UpdateCameraColliderDistanceLimit>();
    limit->vCam = rig;
    limit->vCamCollider = collider;
    // An arbitrary mark: if the component wrote a limit without a look-at target, this value would
    // change.
    collider->distanceLimit = 42.f;
    Step();
    EXPECT_FLOAT_EQ(collider->distanceLimit, 42.f) << "no look-at target: left alone";

    Transform* hunter = GameObject::Create("Hunter center")->transform();
    rig->SetLookAt(hunter);
    struct Case {
        float distance, offset, limit;
    };
    // Traced: 10 - 1 = 9 and 10 - 0 = 10 pass through. 2.5 - 1 = 1.5, 0.5 - 0 = 0.5 and 0 - 3 = -3
    // all fall under the floor and give 2.
    const Case cases[] = {
        {10.f, 1.f, 9.f}, {10.f, 0.f, 10.f}, {2.5f, 1.f, 2.f}, {0.5f, 0.f, 2.f}, {0.f, 3.f, 2.f}};
    for (const Case& c : cases) {
        // The look-at target stays at the origin, so moving the rig back along z makes its
        // distance exactly c.distance.
        rigObject->transform()->SetPosition(Vec3(0.f, 0.f, -c.distance));
        limit->offset = c.offset;
        Step();
        EXPECT_NEAR(collider->distanceLimit, c.limit, 1e-4f) << c.distance << " - " << c.offset;
    }
}

class CameraLookAtTargetTest : public EngineFixture {};

TEST_F(CameraLookAtTargetTest, FacesTheTargetOrTurnsOnlyItsYaw) {
    Transform* target = GameObject::Create("Hunter")->transform();
    target->SetPosition(Vec3(10.f, 10.f, 0.f));
    GameObject* go = GameObject::Create("Observer");
    // Pitch and roll start away from zero so that the yaw-only mode can be seen to keep them.
    go->transform()->SetEulerAngles(Vec3(10.f, 0.f, 5.f));
    auto* look = go->AddComponent<LookAtTarget>();
    Step();
    EXPECT_NEAR(go->transform()->eulerAngles().y, 0.f, 1e-3f) << "no target: unchanged";

    look->lookAtTarget = target;
    look->onlyRotateYAxis = true;
    Step();
    const Vec3 yOnly = go->transform()->eulerAngles();
    EXPECT_NEAR(yOnly.x, 10.f, 1e-3f);
    // From the origin the target lies along +x, a quarter turn from +z, hence 90. Its height of 10
    // plays no part in this mode.
    EXPECT_NEAR(yOnly.y, 90.f, 1e-3f);
    EXPECT_NEAR(yOnly.z, 5.f, 1e-3f);

    look->onlyRotateYAxis = false;
    Step();
    const Vec3 towards = glm::normalize(target->position() - go->transform()->position());
    // Compares directions rather than angles, since different Euler triples can describe one
    // facing. A dot product of 1 means forward points straight at the target, its height included.
    EXPECT_NEAR(glm::dot(go->transform()->forward(), towards), 1.f, 1e-5f);
}

}  // namespace

/*
 * Checks the camera's mapping between world and screen, and which camera counts as the main one.
 * World points are projected to pixels with a depth in z, then turned back into rays and points
 * that must meet the originals within a millimetre.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "support/EngineFixture.h"

class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Fixes the pixel size that the expected screen positions rest on: the middle is 1080 / 2
        // = 540 across and 2340 / 2 = 1170 up.
        Screen::SetNativeSize(1080, 2340);
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(Vec3(2.f, 10.f, -8.f));
        // Must follow SetPosition, as the direction to the target depends on where the camera
        // stands.
        go->transform()->LookAt(Vec3(0.f, 0.f, 1.f));
        camera = go->AddComponent<Camera>();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
    for (const Vec3& world :
         {Vec3(0.f, 0.f, 1.f), Vec3(3.f, 1.f, 4.f), Vec3(-2.f, 0.5f, -1.f), Vec3(1.f, 2.f, 6.f)}) {
        const Vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0.f);
        const Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        // The ray passes through the world point, and ScreenToWorldPoint undoes the projection.
        const float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_LT(glm::length(ray.GetPoint(along) - world), 1e-3f);
        EXPECT_LT(glm::length(camera->ScreenToWorldPoint(screen) - world), 1e-3f);
    }
}

TEST_F(CameraTest, TheLookedAtPointIsMidScreenAndRightIsRight) {
    const Vec3 centre = camera->WorldToScreenPoint(Vec3(0.f, 0.f, 1.f));
    EXPECT_NEAR(centre.x, 540.f, 0.5f);
    EXPECT_NEAR(centre.y, 1170.f, 0.5f);
    // Left-handed: the camera's right shows to the right, its up higher on screen (y up).
    const Vec3 right = camera->WorldToScreenPoint(Vec3(0.f, 0.f, 1.f) + camera->transform()->right());
    const Vec3 up = camera->WorldToScreenPoint(Vec3(0.f, 0.f, 1.f) + camera->transform()->up());
    EXPECT_GT(right.x, centre.x);
    EXPECT_GT(up.y, centre.y);
    // The camera is at z = -8 and looks towards +z, so z = -20 lies behind it and the depth turns
    // negative.
    EXPECT_LT(camera->WorldToScreenPoint(Vec3(2.f, 10.f, -20.f)).z, 0.f) << "behind the camera";
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraThenTheDeepest) {
    GameObject* other = GameObject::Create("Other");
    Camera* deep = other->AddComponent<Camera>();
    // Neither camera is tagged yet, so depth alone decides; the fixture's camera keeps its
    // default.
    deep->SetDepth(5.f);
    EXPECT_EQ(Camera::main(), deep);
    camera->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera);
    // The tag does not help a disabled camera: the choice falls back to depth.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), deep);
}

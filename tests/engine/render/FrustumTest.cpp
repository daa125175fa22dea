/*
 * Checks view culling: a frustum taken from a camera must keep boxes that reach into the view and
 * drop those outside it, as well as an empty box. The frustum is taken afresh with Frustum::Of
 * after the camera has moved or turned.
 */
#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {
// Grows empty bounds over two opposite corners: centre x = 4 with size 1 gives 3.5 to 4.5.
Bounds Box(const Vec3& centre, const Vec3& size) {
    Bounds b;
    b.Encapsulate(centre - size * 0.5f);
    b.Encapsulate(centre + size * 0.5f);
    return b;
}
}  // namespace

class FrustumTest : public EngineFixture {
protected:
    // A portrait camera at the origin looking along +z: 60 degrees tall, 0.3 to 100 m.
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetNativeSize(1080, 2340);
        // The near plane is left at the camera's default, which the case between the camera and
        // the near plane depends on.
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetFieldOfView(60.f);
        camera->SetFarClipPlane(100.f);
    }
    Camera* camera = nullptr;
};

TEST_F(FrustumTest, BoxesInsideTouchingOrAroundTheViewAreKeptAndOthersDropped) {
    // At 10 m the view is 2 * 10 * tan(30) = 11.5 m tall and 5.3 m wide.
    const struct {
        const char* what;
        Vec3 centre, size;
        bool seen;
    } cases[] = {
        {"ahead", {0.f, 0.f, 10.f}, {1.f, 1.f, 1.f}, true},
        {"behind", {0.f, 0.f, -5.f}, {1.f, 1.f, 1.f}, false},
        {"astride the camera", {0.f, 0.f, 0.f}, {4.f, 4.f, 4.f}, true},
        {"between the camera and the near plane", {0.f, 0.f, 0.1f}, {0.1f, 0.1f, 0.1f}, false},
        {"beyond the far plane", {0.f, 0.f, 110.f}, {2.f, 2.f, 2.f}, false},
        {"across the far plane", {0.f, 0.f, 100.f}, {2.f, 2.f, 2.f}, true},
        {"off to the right", {4.f, 0.f, 10.f}, {1.f, 1.f, 1.f}, false},
        {"reaching in from the right", {3.f, 0.f, 10.f}, {1.f, 1.f, 1.f}, true},
        {"above", {0.f, 7.f, 10.f}, {1.f, 1.f, 1.f}, false},
        {"tall enough to reach down into it", {0.f, 7.f, 10.f}, {1.f, 3.f, 1.f}, true},
        {"a long wall across the whole view", {0.f, -2.f, 20.f}, {200.f, 1.f, 0.2f}, true},
    };
    // At 10 m the half width is about 2.7 and the half height about 5.8. A box at x = 4 starts at
    // 3.5 and is out, one at x = 3 starts at 2.5 and is in. At y = 7, a height of 1 reaches down
    // to 6.5 and misses, a height of 3 reaches 5.5 and is kept.
    const Frustum frustum = Frustum::Of(*camera);
    for (const auto& c : cases) EXPECT_EQ(frustum.Intersects(Box(c.centre, c.size)), c.seen) << c.what;
    EXPECT_FALSE(frustum.Intersects(Bounds{})) << "an empty box";
}

TEST_F(FrustumTest, FollowsTheCameraAsItMovesAndTurns) {
    // At z = 5 the view reaches only about 1.3 m sideways, so a box starting at x = 4.5 is outside
    // until the camera moves.
    const Bounds below = Box(Vec3(5.f, 0.f, 5.f), Vec3(1.f));
    EXPECT_FALSE(Frustum::Of(*camera).Intersects(below));
    camera->transform()->SetPosition(Vec3(5.f, 10.f, 5.f));
    camera->transform()->SetEulerAngles(Vec3(90.f, 0.f, 0.f));  // looking straight down
    const Frustum down = Frustum::Of(*camera);
    EXPECT_TRUE(down.Intersects(below));
    EXPECT_TRUE(down.Contains(Vec3(5.f, 0.f, 5.f)));
    // Two metres above a camera that looks down, hence behind it.
    EXPECT_FALSE(down.Contains(Vec3(5.f, 12.f, 5.f)));
}

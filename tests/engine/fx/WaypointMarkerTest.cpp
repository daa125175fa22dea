// Waypoint markers: over the target on screen, held at the edge with an arrow when off it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/fx/WaypointMarker.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

class WaypointMarkerTest : public EngineFixture {
protected:
    // The screen size in pixels and the inset at which off-screen markers are held. With these
    // numbers the frame runs from 40 to 1040 across and from 40 to 1880 up.
    static constexpr float kW = 1080.f, kH = 1920.f, kMargin = 40.f;

    // The screen size is fixed first because the expected positions are in pixels. The camera
    // carries the main camera tag and is not handed to the marker directly.
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetNativeSize(1080, 1920);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();  // at the origin, looking north (+z)
        GameObject* star = GameObject::Create("Star");
        marker = star->AddComponent<WaypointMarker>();
        marker->icon = "star";
        marker->edgeMargin = kMargin;
    }
    // Moves the marker's own object and reads the result straight away, without running a frame.
    WaypointScreenState At(const Vec3& world) {
        marker->transform()->SetPosition(world);
        return marker->ScreenState();
    }
    Camera* camera = nullptr;
    WaypointMarker* marker = nullptr;
};

// The expected position comes from the camera's own projection, so the test holds whatever the
// field of view. The distance is the plain length of the point because the camera stands at the
// origin.
TEST_F(WaypointMarkerTest, OnScreenTheIconSitsOverTheTarget) {
    const WaypointScreenState s = At(Vec3(1.f, 2.f, 10.f));
    EXPECT_TRUE(s.visible);
    EXPECT_TRUE(s.onScreen);
    const Vec3 p = camera->WorldToScreenPoint(Vec3(1.f, 2.f, 10.f));
    EXPECT_NEAR(s.position.x, p.x, 1e-3f);
    EXPECT_NEAR(s.position.y, p.y, 1e-3f);
    EXPECT_NEAR(s.distance, glm::length(Vec3(1.f, 2.f, 10.f)), 1e-4f);
}

// Covers points beyond the sides and points behind the camera. Screen y grows upwards, so "far
// above" lands at kH - kMargin with an arrow of 90 degrees, and 0 degrees points right. A target
// straight behind has no side of its own and goes to the middle of the bottom edge.
TEST_F(WaypointMarkerTest, OffScreenOrBehindItClampsToTheEdgeOnTheTargetsSide) {
    struct Case {
        const char* what;
        Vec3 world;
        Vec2 position;  // expected; NaN = not checked on that axis
        float arrow;    // degrees
    };
    const float any = std::nanf("");
    const Case cases[] = {
        {"far right", {100.f, 0.f, 10.f}, {kW - kMargin, kH / 2.f}, 0.f},
        {"far above", {0.f, 100.f, 10.f}, {kW / 2.f, kH - kMargin}, 90.f},
        {"straight behind", {0.f, 0.f, -10.f}, {kW / 2.f, kMargin}, -90.f},
        {"behind, to the left", {-10.f, 0.f, -10.f}, {kMargin, kH / 2.f}, 180.f},
        {"behind, up and right", {5.f, 5.f, -10.f}, {any, any}, 45.f},
    };
    for (const Case& c : cases) {
        const WaypointScreenState s = At(c.world);
        EXPECT_TRUE(s.visible) << c.what;
        EXPECT_FALSE(s.onScreen) << c.what;
        // A comparison with NaN would fail, so an axis marked that way is left out here and
        // checked only against the frame below.
        if (!std::isnan(c.position.x)) {
            EXPECT_NEAR(s.position.x, c.position.x, 0.5f) << c.what;
        }
        if (!std::isnan(c.position.y)) {
            EXPECT_NEAR(s.position.y, c.position.y, 0.5f) << c.what;
        }
        // The difference is taken around the circle, so -180 and 180 count as the same direction
        // in the case to the left.
        EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(s.arrowAngle, c.arrow)), 0.f, 0.1f) << c.what;
        // Always on the inset frame: on one edge, inside the other two.
        const bool onVertical =
            std::fabs(s.position.x - kMargin) < 0.5f || std::fabs(s.position.x - (kW - kMargin)) < 0.5f;
        const bool onHorizontal =
            std::fabs(s.position.y - kMargin) < 0.5f || std::fabs(s.position.y - (kH - kMargin)) < 0.5f;
        // The marker must touch at least one edge of the frame, and the four limits that follow
        // keep it from sliding past a corner. This also covers the case whose exact position is
        // not given.
        EXPECT_TRUE(onVertical || onHorizontal) << c.what;
        EXPECT_GE(s.position.x, kMargin - 0.5f) << c.what;
        EXPECT_LE(s.position.x, kW - kMargin + 0.5f) << c.what;
        EXPECT_GE(s.position.y, kMargin - 0.5f) << c.what;
        EXPECT_LE(s.position.y, kH - kMargin + 0.5f) << c.what;
    }
}

// Goes through the reasons for a marker not to show: the switch shared by all markers, and no
// enabled camera.
TEST_F(WaypointMarkerTest, HiddenMarkersAndMissingCamerasShowNothing) {
    GameObject* other = GameObject::Create("Other star");
    other->SetActive(false);
    WaypointMarker* inactive = other->AddComponent<WaypointMarker>();
    // A static call, so it reaches markers on inactive objects too. It is turned on again below
    // before the remaining checks.
    WaypointMarker::SetAllShown(false);
    EXPECT_FALSE(At(Vec3(0.f, 0.f, 10.f)).visible);
    EXPECT_FALSE(inactive->shown()) << "inactive markers are hidden too";
    WaypointMarker::SetAllShown(true);
    EXPECT_TRUE(At(Vec3(0.f, 0.f, 10.f)).visible);

    // Another target than its own object.
    Transform* elsewhere = GameObject::Create("Elsewhere")->transform();
    elsewhere->SetPosition(Vec3(0.f, 0.f, 20.f));
    marker->SetTarget(elsewhere);
    // The marker's own object was last placed 10 units away, so a distance of 20 shows that the
    // separate target is measured.
    EXPECT_NEAR(marker->ScreenState().distance, 20.f, 1e-4f);

    // The marker needs an enabled camera to project with; without one it reports itself as not
    // visible.
    camera->SetEnabled(false);
    EXPECT_FALSE(marker->ScreenState().visible);
}

}  // namespace

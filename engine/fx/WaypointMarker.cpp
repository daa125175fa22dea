/*
 * Works out where a marker's icon belongs on screen from the target's position and a camera. A
 * target inside the inset screen area is reported where it projects; otherwise a direction from
 * the screen centre is found and stretched to the inset edge. Nothing is cached between calls.
 */
#include "engine/fx/WaypointMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

WaypointScreenState WaypointMarker::ScreenState() const {
    const Camera* camera = Camera::main();
    return camera ? ScreenState(*camera) : WaypointScreenState{};
}

WaypointScreenState WaypointMarker::ScreenState(const Camera& camera) const {
    WaypointScreenState out;
    const Transform* t = target();
    if (!_shown || !t) return out;
    out.visible = true;
    const Vec3 world = t->position() + worldOffset;
    const Vec3 view = Vec3(camera.worldToCameraMatrix() * Vec4(world, 1.f));
    out.distance = glm::length(view);

    const Vec2 size(static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()));
    const Vec2 centre = size * 0.5f;
    // The zero floor matters on tiny screens: 80 pixels wide with a margin of 48 would give -8.
    const Vec2 half = glm::max(centre - Vec2(edgeMargin), Vec2(0.f));
    Vec2 direction;
    if (view.z > 0.f) {
        const Vec3 screen = camera.WorldToScreenPoint(world);
        const Vec2 p(screen.x, screen.y);
        // The test uses the inset area, not the full screen: at 1920 wide with a margin of 48, a
        // point 940 from the centre exceeds 912 and is clamped.
        if (std::fabs(p.x - centre.x) <= half.x && std::fabs(p.y - centre.y) <= half.y) {
            out.onScreen = true;
            out.position = p;
            return out;
        }
        // Pixels here, camera units in the other branch; only the ratio of x to y matters, as the
        // length is rescaled below.
        direction = p - centre;
    } else {
        // Behind the camera the projection mirrors; the camera-space side is the true one.
        direction = Vec2(view.x, view.y);
        if (glm::dot(direction, direction) < 1e-10f) direction = Vec2(0.f, -1.f);  // straight behind: below
    }
    // Push the icon out along its direction until it meets the inset edge.
    const float sx = direction.x != 0.f ? half.x / std::fabs(direction.x) : 1e30f;
    const float sy = direction.y != 0.f ? half.y / std::fabs(direction.y) : 1e30f;
    // The smaller scale is the edge met first. With half (912, 492) and direction (1824, 492) the
    // scales are 0.5 and 1, giving an offset of (912, 246).
    out.position = centre + direction * std::min(sx, sy);
    out.arrowAngle = std::atan2(direction.y, direction.x) * Mathf::Rad2Deg;
    return out;
}

void WaypointMarker::SetAllShown(bool shown) {
    if (!Engine::Exists()) return;
    for (WaypointMarker* marker : Engine::Get().FindObjectsOfType<WaypointMarker>(true))
        marker->SetShown(shown);
}

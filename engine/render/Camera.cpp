/*
 * Picks the main camera and converts between world space and screen pixels. The matrices are
 * rebuilt from the transform, lens settings and current screen size on every call, so no cached
 * state can go stale. WorldToScreenPoint goes through both matrices, while ScreenToWorldPoint
 * undoes the projection with plain trigonometry, and ScreenPointToRay is built on the latter.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

Camera* Camera::main() {
    if (!Engine::Exists()) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : Engine::Get().FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        // The strict comparison keeps the first camera found when depths are equal.
        if (!best || c->depth() > best->depth()) best = c;
    }
    return best;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The transform's scale is left out, so a scaled object does not distort the view.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(_fieldOfView * Mathf::Deg2Rad, aspect(), _near, _far);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1.f);
    const Vec4 clip = projectionMatrix() * view;
    // A point level with the camera has w near 0 and cannot be divided, so only its depth is
    // reported.
    if (std::abs(clip.w) < 1e-9f) return Vec3(0.f, 0.f, view.z);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return Vec3((ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
                (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), view.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    // In camera space a point at depth z lies on the frustum's cross-section of half height
    // z * tan(fov / 2).
    const float halfHeight = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Maps pixels to [-1, 1]: x = 600 on an 800 pixel screen gives 0.5. The max keeps a zero-sized
    // screen from dividing by zero.
    const float nx = screen.x / static_cast<float>(std::max(1, pixelWidth())) * 2.f - 1.f;
    const float ny = screen.y / static_cast<float>(std::max(1, pixelHeight())) * 2.f - 1.f;
    const Vec3 view(nx * halfHeight * aspect() * screen.z, ny * halfHeight * screen.z, screen.z);
    return transform()->position() + transform()->rotation() * view;
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    const Vec3 nearPoint = ScreenToWorldPoint(Vec3(screen.x, screen.y, _near));
    // One metre beyond the near point is enough to fix the direction, whatever the far plane is.
    const Vec3 farPoint = ScreenToWorldPoint(Vec3(screen.x, screen.y, _near + 1.f));
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

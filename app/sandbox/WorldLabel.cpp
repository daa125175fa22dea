/*
 * Projects the object's position plus an offset each frame and draws the text there twice, halo
 * first; with no main camera it draws nothing.
 */
#include "app/sandbox/WorldLabel.h"

#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/UiDrawList.h"

void WorldLabel::LateUpdate() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vec3 p = camera->WorldToScreenPoint(transform()->position() + offset);
    // A point at or behind the camera has no valid place on screen.
    if (p.z <= 0.f) return;
    const float scale = static_cast<float>(Screen::width()) / 1080.f;
    const float size = fontSize * scale;
    // Half of the 400 width goes left of the point, centring the text on it.
    const UiRect rect{p.x - 200.f * scale, p.y - size, 400.f * scale, size * 1.4f};
    UiDrawList& ui = UiDrawList::Main();
    // A light halo under the text keeps it readable over any colour.
    ui.Text(UiRect{rect.x + 1.5f * scale, rect.y - 1.5f * scale, rect.width, rect.height}, text, size,
            Color(1.f, 1.f, 1.f, 0.7f * colour.w), TextAlign::MiddleCenter, false, false);
    ui.Text(rect, text, size, colour, TextAlign::MiddleCenter);
}

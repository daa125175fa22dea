/*
 * Eases a camera towards its target plus an offset measured in Awake.
 */
#include "game/characters/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void CameraController::Awake() {
    _instance = this;
    if (Transform* target = targetFollow.get()) offset = transform()->position() - target->position();
    _originOffset = offset;
}

void CameraController::LateUpdate() {
    Transform* target = targetFollow.get();
    if (!target) return;
    // At 0.02 s and speed 5 the share is 0.1; clamping prevents overshoot on long frames.
    const float t = Mathf::Clamp01(Time::deltaTime() * transitionSpeed);
    const Vec3 current = transform()->position();
    transform()->SetPosition(current + (target->position() + offset - current) * t);
}

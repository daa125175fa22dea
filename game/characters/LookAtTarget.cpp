#include "game/characters/LookAtTarget.h"

#include "engine/core/GameObject.h"

void LookAtTarget::Update() {
    Transform* target = lookAtTarget.get();
    if (!target) return;
    const Vec3 direction = target->position() - transform()->position();
    // Standing on the target there is no direction to face: keep the rotation.
    if (glm::dot(direction, direction) < 1e-10f) return;
    Vec3 euler = Quaternion::ToEuler(Quaternion::LookRotation(direction));
    if (onlyRotateYAxis) {
        const Vec3 own = transform()->eulerAngles();
        euler = Vec3(own.x, euler.y, own.z);
    }
    transform()->SetEulerAngles(euler);
}

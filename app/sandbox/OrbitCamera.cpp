/*
 * Turns yaw into a spot on a circle round the target: 0 stands at -z, 90 at -x.
 */
#include "app/sandbox/OrbitCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void OrbitCamera::LateUpdate() {
    yaw += degreesPerSecond * Time::deltaTime();
    const float a = yaw * Mathf::Deg2Rad;
    transform()->SetPosition(target + Vec3(-std::sin(a) * distance, height, -std::cos(a) * distance));
    transform()->LookAt(target);
}

/*
 * Measures, once per Update, how far this object is from the camera's look-at target and writes
 * the limit derived from it to the collider.
 */
#include "game/characters/UpdateCameraColliderDistanceLimit.h"

#include <algorithm>

#include "engine/camera/CameraCollider.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"

void UpdateCameraColliderDistanceLimit::Update() {
    VirtualCamera* cam = vCam.get();
    CameraCollider* collider = vCamCollider.get();
    if (!cam || !collider || !cam->LookAt()) return;
    const float distance = Vector3::Distance(cam->LookAt()->position(), transform()->position());
    // With an offset of 0.5, a distance of 6 gives 5.5, while 2.2 gives 2 rather than 1.7.
    collider->distanceLimit = std::max(distance - offset, kMinimumLimit);
}

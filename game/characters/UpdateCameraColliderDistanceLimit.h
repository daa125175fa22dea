#pragma once
// Keeps a rig's obstacle avoidance from pulling the camera in front of what stands right at the
// camera: every frame the collider's distance limit becomes the distance from the rig's look-at
// target to this object, less `offset`, and never under 2 metres.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CameraCollider;
class VirtualCamera;

class UpdateCameraColliderDistanceLimit : public Component {
public:
    static constexpr float kMinimumLimit = 2.f;  // metres

    Ref<VirtualCamera> vCam;
    Ref<CameraCollider> vCamCollider;  // the obstacle extension of vCam
    float offset = 0.f;                // metres

    void Update() override;
};

#pragma once
// Base of the components that adjust a rig's result after one of its pipeline stages (obstacle
// avoidance, impulse shake). Put one on the rig's own object; it acts while enabled.
// Extensions change only what the rig hands to the brain, never the rig's own transform, so
// damping goes on from the undisturbed pose.
#include <cstdint>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

class VirtualCamera;

enum class CameraStage : int32_t {
    Aim = 0,    // body and aim are done: the raw pose is complete (obstacle avoidance acts here)
    Noise = 1,  // the rig's own shake is in (impulses add theirs here)
};

class CameraExtension : public Component {
public:
    // Called by the rig after each stage, on the camera system's late update.
    virtual void PostPipelineStage(VirtualCamera& vcam, CameraStage stage, CameraState& state,
                                   float deltaTime) = 0;
    // The rig went live again: forget what was smoothed.
    virtual void OnRigActivated() {}
};

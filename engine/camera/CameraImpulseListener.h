#pragma once
// Makes the rig on the same object feel camera impulses: the sum of every running impulse on
// its channels shakes the camera's position after the rig's own noise.
#include <cstdint>

#include "engine/camera/CameraExtension.h"

class CameraImpulseListener : public CameraExtension {
public:
    uint32_t channelMask = 1;  // impulses whose channel shares a bit are felt
    float gain = 1.f;          // 0 = deaf
    // Distances to sources measured on the ground plane only (a tall shot hears a floor impact).
    bool use2DDistance = false;

    void PostPipelineStage(VirtualCamera& vcam, CameraStage stage, CameraState& state,
                           float deltaTime) override;
};

#pragma once
// Obstacle avoidance for the rig on the same object: when something on `collideAgainst` stands
// between the rig's look-at target (else its follow target) and the camera, the camera is pulled
// forward along that line to just in front of it. Obstacles closer to the target than
// minimumDistanceFromTarget, or farther from it than distanceLimit, are ignored; triggers always
// are. The game keeps distanceLimit just short of the camera (UpdateCameraColliderDistanceLimit)
// so that what stands right at the camera is left to the obstruction fader.
#include <cstdint>
#include <string>

#include "engine/camera/CameraExtension.h"
#include "engine/core/Layers.h"

class CameraCollider : public CameraExtension {
public:
    uint32_t collideAgainst = LayerMask::Bit(0);  // layers that block the view
    std::string ignoreTag;                        // obstacles with this tag never block
    float minimumDistanceFromTarget = 0.1f;       // metres
    float distanceLimit = 0.f;                    // metres from the target; 0 = up to the camera
    float cameraRadius = 0.1f;                    // metres kept clear around the camera
    float damping = 0.f;  // seconds to ease back out once the obstacle is gone; 0 = at once

    // Whether the last update moved the camera, and by how much (metres).
    bool CameraWasDisplaced() const { return _correction > 0.f; }
    float Displacement() const { return _correction; }

    void PostPipelineStage(VirtualCamera& vcam, CameraStage stage, CameraState& state,
                           float deltaTime) override;
    void OnRigActivated() override { _correction = 0.f; }

private:
    // Distance from the target to the first blocking obstacle, or -1 for a clear line.
    float FirstObstacle(const Vec3& target, const Vec3& direction, float cameraDistance) const;

    float _correction = 0.f;  // metres the camera was pulled towards the target
};

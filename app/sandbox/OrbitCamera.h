#pragma once
// Circles a point at a fixed height and distance, always looking at it (the map sandbox's basic
// stand-in for the free-look orbit rig).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class OrbitCamera : public Component {
public:
    Vec3 target{0.f};
    float distance = 14.f;  // metres, horizontal
    float height = 16.f;    // metres above the target
    float degreesPerSecond = 6.f;
    float yaw = 0.f;  // degrees; 0 looks along +z

    void LateUpdate() override;
};

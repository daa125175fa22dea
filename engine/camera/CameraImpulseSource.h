#pragma once
// Sends camera shake impulses from its object's position (a door smashed open, a landing).
// Every CameraImpulseListener on a live rig whose channel mask matches feels each impulse for
// its duration, weaker with distance. Needs the CameraSystem; without it, impulses are dropped.
#include "engine/camera/CameraImpulseDefinition.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CameraImpulseSource : public Component {
public:
    CameraImpulseDefinition impulseDefinition;
    Vec3 defaultVelocity{0.f, -1.f, 0.f};  // direction and force of GenerateImpulse(force)

    // defaultVelocity scaled by `force`.
    void GenerateImpulse(float force = 1.f);
    void GenerateImpulse(const Vec3& velocity);
    void GenerateImpulseAt(const Vec3& position, const Vec3& velocity);
};

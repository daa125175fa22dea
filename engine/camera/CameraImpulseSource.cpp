/*
 * Turns a force or a velocity into an impulse at the object's position, each overload passing it
 * on until GenerateImpulseAt hands it to the current CameraSystem.
 */
#include "engine/camera/CameraImpulseSource.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// With the default velocity (0, -1, 0), a force of 2 sends (0, -2, 0).
void CameraImpulseSource::GenerateImpulse(float force) { GenerateImpulse(defaultVelocity * force); }

void CameraImpulseSource::GenerateImpulse(const Vec3& velocity) {
    GenerateImpulseAt(transform()->position(), velocity);
}

void CameraImpulseSource::GenerateImpulseAt(const Vec3& position, const Vec3& velocity) {
    CameraSystem* system = CameraSystem::Current();
    if (!system) {
        Log::Warning("CameraImpulseSource on '" + name() + "': no CameraSystem, the impulse is dropped");
        return;
    }
    system->AddImpulse(impulseDefinition, position, velocity);
}

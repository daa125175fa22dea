#pragma once
// An orbit rig around its follow target: xAxis is the heading in world degrees (the camera
// stands behind a target whose yaw equals it), yAxis in [0, 1] slides the camera from the bottom
// ring (0) through the middle ring (0.5) to the top ring (1). Each ring is a height above the
// target and a radius around it; between rings both are interpolated. The orbit replaces the
// body (bodyMode is not used; transposer.damping smooths the follow); the aim is the usual one
// (HardLookAt by default, on the look-at target).
#include <array>

#include "engine/camera/AxisState.h"
#include "engine/camera/VirtualCamera.h"

struct FreeLookOrbit {
    float height = 0.f;  // metres above the follow target
    float radius = 1.f;  // metres from it, horizontally
};

class FreeLookCamera : public VirtualCamera {
public:
    enum Ring { kTop = 0, kMiddle = 1, kBottom = 2 };

    FreeLookCamera();

    AxisState xAxis;  // degrees, wraps in [-180, 180)
    AxisState yAxis;  // [0, 1], clamps
    // Heading back behind the target, and height back to the middle, after a while idle.
    AxisRecentering recenterToTargetHeading;
    AxisRecentering yAxisRecentering;
    std::array<FreeLookOrbit, 3> orbits{{{4.5f, 1.75f}, {2.5f, 3.f}, {0.4f, 1.3f}}};  // top, middle, bottom

    // The ring at the current yAxis, and the camera's offset from the target for the axes.
    FreeLookOrbit OrbitAt(float y) const;
    Vec3 OrbitOffset() const;

protected:
    void PreUpdate(float deltaTime) override;
    Vec3 ComputeBodyPosition(const CameraState& previous, bool usePrevious, float deltaTime) override;
    bool OwnsPosition() const override { return true; }

private:
    void Recenter(float deltaTime);

    float _idleTime = 0.f;
    float _lastX = 0.f, _lastY = 0.f;
    bool _haveLast = false;
};

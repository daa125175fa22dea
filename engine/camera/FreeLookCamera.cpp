/*
 * Places the camera on a ring around the follow target from two axes. PreUpdate steps the axes,
 * tracks how long they have been idle and recentres them; ComputeBodyPosition then turns the
 * result into a world position, damped from the previous one, which the base class goes on to aim
 * and shake.
 */
#include "engine/camera/FreeLookCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"

FreeLookCamera::FreeLookCamera() {
    aimMode = CameraAimMode::HardLookAt;
    transposer.damping = Vec3(0.f);
    yAxis.value = 0.5f;
    yAxis.minValue = 0.f;
    yAxis.maxValue = 1.f;
    yAxis.wrap = false;
    yAxis.maxSpeed = 2.f;
}

FreeLookOrbit FreeLookCamera::OrbitAt(float y) const {
    y = Mathf::Clamp01(y);
    const FreeLookOrbit& low = y < 0.5f ? orbits[kBottom] : orbits[kMiddle];
    const FreeLookOrbit& high = y < 0.5f ? orbits[kMiddle] : orbits[kTop];
    // Rescales each half of y to [0, 1]. At y = 0.25 the default rings give t = 0.5 between bottom
    // and middle: height 1.45, radius 2.15.
    const float t = y < 0.5f ? y * 2.f : (y - 0.5f) * 2.f;
    return FreeLookOrbit{Mathf::Lerp(low.height, high.height, t), Mathf::Lerp(low.radius, high.radius, t)};
}

Vec3 FreeLookCamera::OrbitOffset() const {
    const FreeLookOrbit orbit = OrbitAt(yAxis.value);
    return Quaternion::Euler(0.f, xAxis.value, 0.f) * Vec3(0.f, orbit.height, -orbit.radius);
}

void FreeLookCamera::PreUpdate(float deltaTime) {
    bool input = xAxis.Update(deltaTime);
    // Update stands before the ||, so the y axis still steps when the x axis already had input.
    input = yAxis.Update(deltaTime) || input;
    // Game code writing the values directly counts as input too.
    if (_haveLast && (xAxis.value != _lastX || yAxis.value != _lastY)) input = true;
    _idleTime = input ? 0.f : _idleTime + deltaTime;
    Recenter(deltaTime);
    // Recorded after Recenter, so its own movement is not taken for input on the next frame.
    _lastX = xAxis.value;
    _lastY = yAxis.value;
    _haveLast = true;
}

void FreeLookCamera::Recenter(float deltaTime) {
    if (recenterToTargetHeading.enabled && Follow() && _idleTime >= recenterToTargetHeading.waitTime) {
        const Vec3 f = Follow()->forward();
        const float heading = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
        const float k = DampFactor(recenterToTargetHeading.recenteringTime, deltaTime);
        // DeltaAngle takes the short way round: from 170 to a heading of -170 the gap is +20, not
        // -340.
        xAxis.value += Mathf::DeltaAngle(xAxis.value, heading) * k;
        xAxis.Validate();
    }
    if (yAxisRecentering.enabled && _idleTime >= yAxisRecentering.waitTime) {
        const float k = DampFactor(yAxisRecentering.recenteringTime, deltaTime);
        yAxis.value += (0.5f - yAxis.value) * k;
        yAxis.Validate();
    }
}

Vec3 FreeLookCamera::ComputeBodyPosition(const CameraState& previous, bool usePrevious, float deltaTime) {
    const Transform* follow = Follow();
    if (!follow) return previous.position;
    const Vec3 desired = follow->position() + OrbitOffset();
    if (!usePrevious) return desired;
    const Quat frame = Quaternion::Euler(0.f, xAxis.value, 0.f);
    return DampInFrame(previous.position, desired, frame, transposer.damping, deltaTime);
}

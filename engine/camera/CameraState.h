#pragma once
// What a camera rig asks the game camera to show: a pose and a lens. Rigs produce one every
// frame; the brain blends two of them and writes the result to the game camera.
#include "engine/core/Math.h"

struct LensSettings {
    float fieldOfView = 60.f;     // vertical, degrees
    float nearClipPlane = 0.3f;   // metres
    float farClipPlane = 1000.f;  // metres

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);  // t in [0, 1]
};

struct CameraState {
    Vec3 position{0.f};                    // world, metres
    Quat rotation = Quaternion::identity;  // world
    LensSettings lens;

    // Position and lens interpolate linearly, rotation spherically; t in [0, 1].
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

/*
 * Blends two camera poses and their lenses into the one shown part-way between them.
 */
#include "engine/camera/CameraState.h"

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    LensSettings out;
    out.fieldOfView = Mathf::Lerp(a.fieldOfView, b.fieldOfView, t);
    out.nearClipPlane = Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t);
    out.farClipPlane = Mathf::Lerp(a.farClipPlane, b.farClipPlane, t);
    return out;
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    // Clamped once here for position, rotation and lens alike: a t of 1.3 counts as 1.
    t = Mathf::Clamp01(t);
    CameraState out;
    out.position = a.position + (b.position - a.position) * t;
    out.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
    out.lens = LensSettings::Lerp(a.lens, b.lens, t);
    return out;
}

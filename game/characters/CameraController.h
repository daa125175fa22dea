#pragma once
// A simple smoothed follow camera: keeps its offset from `targetFollow`, catching up a share
// of the way every frame after all updates (frame time x transitionSpeed, at most all of it).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class CameraController : public ZEBehaviour {
public:
    // The last one created (absent once it is destroyed).
    static Ref<CameraController> Instance() { return _instance; }

    Ref<Transform> targetFollow;
    Vec3 offset{0.f};             // own position minus the target's, metres
    float transitionSpeed = 5.f;  // per second: 1 / seconds to close the gap at the start

    // Back to the offset taken on creation.
    void ResetOffset() { offset = _originOffset; }
    const Vec3& originOffset() const { return _originOffset; }

    void Awake() override;
    void LateUpdate() override;

private:
    static inline Ref<CameraController> _instance;
    Vec3 _originOffset{0.f};
};

#pragma once
// A camera rig: a pose the game camera may take, worked out every frame from a follow target
// (body: where the camera stands) and a look-at target (aim: where it looks), with a lens and
// an optional procedural shake (noise). A rig is live while it is enabled on an active object;
// the brain on the game camera shows the live rig of the highest priority and blends between
// rigs when that changes. The game turns rigs on and off by activating their objects.
//
// The CameraSystem steps every live rig in its late update: body, aim, extensions, noise. The
// rig's own transform takes the pose before extensions and noise (so damping is undisturbed);
// State() is the finished result the brain shows.
#include <cstdint>

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

enum class CameraBodyMode : int32_t {
    DoNothing = 0,          // the rig's transform is the position (moved by game code)
    Transposer = 1,         // follow target + offset, with damping
    HardLockToTarget = 2,   // exactly at the follow target
    FramingTransposer = 3,  // keeps the follow target at a screen point, at a distance
};

enum class CameraAimMode : int32_t {
    DoNothing = 0,           // the rig's transform is the rotation
    Composer = 1,            // keeps the look-at target at a screen point, with damping and a dead zone
    HardLookAt = 2,          // looks straight at the look-at target
    SameAsFollowTarget = 3,  // the follow target's rotation
};

enum class TransposerBinding : int32_t {
    WorldSpace = 0,               // the offset is in world axes
    LockToTargetWithWorldUp = 1,  // the offset turns with the target's yaw only
    LockToTarget = 2,             // the offset turns with the target's full rotation
};

struct TransposerSettings {
    TransposerBinding bindingMode = TransposerBinding::LockToTargetWithWorldUp;
    Vec3 followOffset{0.f, 0.f, -10.f};  // metres, in the binding's axes
    Vec3 damping{1.f, 1.f, 1.f};         // seconds to catch up on each binding axis; 0 = rigid
};

struct FramingSettings {
    float cameraDistance = 10.f;           // metres from the follow target along the view
    float screenX = 0.5f, screenY = 0.5f;  // [0, 1] where the target shows; 0.5 = centre
    Vec3 damping{1.f, 1.f, 1.f};           // seconds, on the camera's own axes
};

struct ComposerSettings {
    Vec3 trackedObjectOffset{0.f};                           // metres, added to the look-at target (its axes)
    float screenX = 0.5f, screenY = 0.5f;                    // [0, 1] where the target shows; 0.5 = centre
    float deadZoneWidth = 0.f, deadZoneHeight = 0.f;         // [0, 1] of the screen: no turning inside
    float horizontalDamping = 0.5f, verticalDamping = 0.5f;  // seconds; 0 = rigid
};

// Procedural shake: amplitudeGain 0 is still; 1 is the base profile below. Utils::Shake sets it.
struct NoiseSettings {
    float amplitudeGain = 0.f;
    float frequencyGain = 1.f;
    Vec3 positionAmplitude{0.02f, 0.02f, 0.f};  // metres at gain 1 (camera axes)
    Vec3 rotationAmplitude{0.6f, 0.8f, 0.3f};   // degrees at gain 1: pitch, yaw, roll
    float frequency = 1.5f;                     // bumps per second at gain 1
};

class VirtualCamera : public Component {
public:
    int priority = 10;  // the highest live one is shown
    LensSettings lens;
    CameraBodyMode bodyMode = CameraBodyMode::DoNothing;
    CameraAimMode aimMode = CameraAimMode::DoNothing;
    TransposerSettings transposer;
    FramingSettings framing;
    ComposerSettings composer;
    NoiseSettings noise;

    Transform* Follow() const { return _follow.get(); }  // absent: the body does nothing
    void SetFollow(Transform* target) { _follow = target; }
    Transform* LookAt() const { return _lookAt.get(); }  // absent: the aim does nothing
    void SetLookAt(Transform* target) { _lookAt = target; }

    bool IsLive() const { return isActiveAndEnabled(); }
    // Grows each time a rig goes live; among rigs of equal priority the latest one wins.
    uint64_t ActivationSerial() const { return _activationSerial; }
    // The finished pose and lens as of the last camera update (the transform's before any).
    const CameraState& State() const { return _state; }
    // The next update places the rig without damping (after a teleport of its target).
    void InvalidatePreviousState() { _previousStateValid = false; }

    void OnEnable() override;
    void OnDisable() override;

    // One step of the pipeline; called by the CameraSystem for every live rig.
    void UpdateCameraState(float deltaTime);

protected:
    // Where the camera stands. `previous` is the rig's last raw pose, `usePrevious` false on the
    // first update after going live (no damping then).
    virtual Vec3 ComputeBodyPosition(const CameraState& previous, bool usePrevious, float deltaTime);
    // Before the body: free-look rigs read their axes here.
    virtual void PreUpdate(float /*deltaTime*/) {}
    // Whether the body moves the rig's transform (a rig that does nothing leaves it to the game).
    virtual bool OwnsPosition() const { return bodyMode != CameraBodyMode::DoNothing; }

    // Exponential catch-up: the share of a gap closed in deltaTime with `damping` seconds (99 %
    // closed after `damping` seconds). 1 with no damping.
    static float DampFactor(float damping, float deltaTime);
    Vec3 DampInFrame(const Vec3& from, const Vec3& to, const Quat& frame, const Vec3& damping,
                     float deltaTime) const;
    bool previousStateValid() const { return _previousStateValid; }

private:
    Quat ComputeAim(const CameraState& raw, const CameraState& previous, bool usePrevious,
                    float deltaTime) const;
    Quat ComposerRotation(const Vec3& position, const Vec3& target, const Quat& previous, bool usePrevious,
                          float deltaTime) const;
    void ApplyNoise(CameraState& state, float deltaTime);
    void RunExtensions(CameraStage stage, CameraState& state, float deltaTime);

    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    CameraState _state;
    uint64_t _activationSerial = 0;
    bool _previousStateValid = false;
    float _noiseTime = 0.f;
};

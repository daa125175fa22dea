/*
 * Computes a rig's pose each frame in a fixed order: PreUpdate, body position, aim from that
 * position, extensions, noise, extensions again. Two results come out. The raw pose goes back to
 * the transform and is the starting point for next frame's damping; the pose with extensions and
 * noise goes only to _state. Keeping them apart stops shake from feeding into the damping. Until
 * the first update after enabling has run there is no previous pose to damp from, so the rig snaps
 * into place.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"

// Sections: going live · the pipeline · body · aim · noise and extensions

namespace {
// Shared by all rigs, so one enabled later holds a higher serial; the first gets 1.
uint64_t g_activationCounter = 0;

// Falls back to a square view when the screen has no height, which avoids a division by zero.
float ScreenAspect() {
    const int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.f;
}

// Measures the heading of the forward vector on the ground plane, so pitch does not matter. A
// forward of (1, 0, 0) gives 90 degrees.
float YawOf(const Quat& q) {
    const Vec3 f = q * Vector3::forward;
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}
}  // namespace

// --- going live ----------------------------------------------------------------------------

void VirtualCamera::OnEnable() {
    _activationSerial = ++g_activationCounter;
    // Makes the next update jump to the desired pose instead of gliding from wherever the rig
    // stood while it was off.
    _previousStateValid = false;
    // Fills the state from the transform, so it holds a usable pose before the first update.
    _state.position = transform()->position();
    _state.rotation = transform()->rotation();
    _state.lens = lens;
    for (CameraExtension* extension : gameObject()->GetComponents<CameraExtension>())
        extension->OnRigActivated();
    if (CameraSystem* system = CameraSystem::Current()) system->AddRig(this);
}

void VirtualCamera::OnDisable() {
    if (CameraSystem* system = CameraSystem::Current()) system->RemoveRig(this);
}

// --- the pipeline --------------------------------------------------------------------------

void VirtualCamera::UpdateCameraState(float deltaTime) {
    // Must come before the body: FreeLookCamera moves its axes here and reads them in
    // ComputeBodyPosition.
    PreUpdate(deltaTime);
    const bool usePrevious = _previousStateValid;
    CameraState previous;
    // Read from the transform rather than _state, which still carries last frame's noise. A
    // transform moved by game code becomes the new starting point.
    previous.position = transform()->position();
    previous.rotation = transform()->rotation();

    CameraState raw;
    raw.lens = lens;
    raw.position = ComputeBodyPosition(previous, usePrevious, deltaTime);
    // The aim needs this frame's position, so the body has to be computed first.
    raw.rotation = ComputeAim(raw, previous, usePrevious, deltaTime);
    // Only what the rig computes goes back to its transform: a rig that does nothing leaves
    // the transform to the game (a first-person rig under the hunter's head).
    if (OwnsPosition()) transform()->SetPosition(raw.position);
    if (aimMode != CameraAimMode::DoNothing) transform()->SetRotation(raw.rotation);

    CameraState result = raw;
    // Extensions here see the pose before noise. What they change reaches the state but not the
    // transform.
    RunExtensions(CameraStage::Aim, result, deltaTime);
    ApplyNoise(result, deltaTime);
    RunExtensions(CameraStage::Noise, result, deltaTime);
    _state = result;
    _previousStateValid = true;
}

float VirtualCamera::DampFactor(float damping, float deltaTime) {
    // No damping, or a negative time step, closes the whole gap at once. A time step of 0 with
    // positive damping gives 0, so a damped rig holds still while time is stopped.
    if (damping <= 0.f || deltaTime < 0.f) return 1.f;
    // ln(100): 99 % of the gap is closed after `damping` seconds, whatever the frame rate.
    return 1.f - std::exp(-4.60517f * deltaTime / damping);
}

Vec3 VirtualCamera::DampInFrame(const Vec3& from, const Vec3& to, const Quat& frame, const Vec3& damping,
                                float deltaTime) const {
    // Expresses the gap in the frame's axes, so each damping value acts on its own direction. With
    // a frame yawed 90 degrees, a gap of 2 along world x becomes 2 along local z and is slowed by
    // damping.z.
    const Vec3 gap = glm::inverse(frame) * (to - from);
    const Vec3 closed(gap.x * DampFactor(damping.x, deltaTime), gap.y * DampFactor(damping.y, deltaTime),
                      gap.z * DampFactor(damping.z, deltaTime));
    return from + frame * closed;
}

// --- body ----------------------------------------------------------------------------------

Vec3 VirtualCamera::ComputeBodyPosition(const CameraState& previous, bool usePrevious, float deltaTime) {
    const Transform* follow = Follow();
    if (!follow) return previous.position;
    switch (bodyMode) {
        case CameraBodyMode::DoNothing:
            return previous.position;
        case CameraBodyMode::HardLockToTarget:
            return follow->position();
        case CameraBodyMode::Transposer: {
            Quat frame = Quaternion::identity;
            // Takes only the target's yaw, so a target that pitches or rolls does not swing the
            // offset up or sideways. The other binding modes use its full rotation or, by default,
            // the world axes.
            if (transposer.bindingMode == TransposerBinding::LockToTargetWithWorldUp)
                frame = Quaternion::Euler(0.f, YawOf(follow->rotation()), 0.f);
            else if (transposer.bindingMode == TransposerBinding::LockToTarget)
                frame = follow->rotation();
            const Vec3 desired = follow->position() + frame * transposer.followOffset;
            if (!usePrevious) return desired;
            return DampInFrame(previous.position, desired, frame, transposer.damping, deltaTime);
        }
        case CameraBodyMode::FramingTransposer: {
            // The target sits at (screenX, screenY) of a view `cameraDistance` deep, seen with
            // the rig's current rotation.
            const float tanV = std::tan(lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
            const float tanH = tanV * ScreenAspect();
            const float d = framing.cameraDistance;
            // Maps screen position from [0, 1] to [-1, 1], then to metres at depth d. With a 60
            // degree lens, d = 10 and screenY = 0.75, the target sits 0.5 * 0.577 * 10 = 2.89 m
            // above the view axis.
            const Vec3 local((framing.screenX * 2.f - 1.f) * tanH * d,
                             (framing.screenY * 2.f - 1.f) * tanV * d, d);
            // Uses the previous rotation because the aim runs after the body. Subtracting the
            // rotated offset puts the camera where the target shows at that point.
            const Vec3 desired = follow->position() - previous.rotation * local;
            if (!usePrevious) return desired;
            return DampInFrame(previous.position, desired, previous.rotation, framing.damping, deltaTime);
        }
    }
    return previous.position;
}

// --- aim -----------------------------------------------------------------------------------

Quat VirtualCamera::ComputeAim(const CameraState& raw, const CameraState& previous, bool usePrevious,
                               float deltaTime) const {
    switch (aimMode) {
        case CameraAimMode::DoNothing:
            return previous.rotation;
        case CameraAimMode::SameAsFollowTarget:
            return Follow() ? Follow()->rotation() : previous.rotation;
        case CameraAimMode::HardLookAt: {
            if (!LookAt()) return previous.rotation;
            const Vec3 dir = LookAt()->position() - raw.position;
            // Closer than 0.1 mm (1e-8 is the squared length) there is no usable direction, so the
            // rotation is held.
            return glm::dot(dir, dir) < 1e-8f ? previous.rotation : Quaternion::LookRotation(dir);
        }
        case CameraAimMode::Composer: {
            if (!LookAt()) return previous.rotation;
            // The offset is in the target's own axes, so the tracked point turns with it.
            const Vec3 target = LookAt()->position() + LookAt()->rotation() * composer.trackedObjectOffset;
            return ComposerRotation(raw.position, target, previous.rotation, usePrevious, deltaTime);
        }
    }
    return previous.rotation;
}

Quat VirtualCamera::ComposerRotation(const Vec3& position, const Vec3& target, const Quat& previous,
                                     bool usePrevious, float deltaTime) const {
    const Vec3 dir = target - position;
    if (glm::dot(dir, dir) < 1e-8f) return previous;
    const float tanV = std::tan(lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float tanH = tanV * ScreenAspect();
    const float ndcX = composer.screenX * 2.f - 1.f;
    const float ndcY = composer.screenY * 2.f - 1.f;

    if (usePrevious && (composer.deadZoneWidth > 0.f || composer.deadZoneHeight > 0.f)) {
        // Inside the dead zone the camera does not turn at all.
        const Vec3 local = glm::inverse(previous) * dir;
        // A target behind the camera would project to a mirrored screen point and could seem to be
        // inside the zone, so it skips this test and the camera turns.
        if (local.z > 0.f) {
            const float sx = local.x / local.z / tanH;
            const float sy = local.y / local.z / tanV;
            // The screen spans 2 in these units and the limit applies to either side, so a
            // deadZoneWidth of 0.1 covers a tenth of the screen's width.
            if (std::fabs(sx - ndcX) <= composer.deadZoneWidth &&
                std::fabs(sy - ndcY) <= composer.deadZoneHeight)
                return previous;
        }
    }
    // Look at the target, then turn away from it by the screen offset it should show at.
    const float yawOffset = std::atan(ndcX * tanH) * Mathf::Rad2Deg;
    // The arctangent turns a screen offset into an angle: an ndcY of 0.5 with tanV = 0.577 gives
    // about 16.1 degrees.
    const float pitchOffset = std::atan(ndcY * tanV) * Mathf::Rad2Deg;
    // The inverse turns the camera away from the target: to show it right of centre, the camera
    // looks to its left. Pitch is negated because a positive x angle tilts the view down.
    const Quat desired =
        Quaternion::LookRotation(dir) * glm::inverse(Quaternion::Euler(-pitchOffset, yawOffset, 0.f));
    if (!usePrevious) return desired;

    // Damped as separate angles so that pitch and yaw can follow at different speeds; DeltaAngle
    // keeps each on the short way round across the 360 degree seam.
    const Vec3 from = Quaternion::ToEuler(previous);
    const Vec3 to = Quaternion::ToEuler(desired);
    const float pitch =
        from.x + Mathf::DeltaAngle(from.x, to.x) * DampFactor(composer.verticalDamping, deltaTime);
    const float yaw =
        from.y + Mathf::DeltaAngle(from.y, to.y) * DampFactor(composer.horizontalDamping, deltaTime);
    // Roll has no damping of its own and eases at the horizontal rate.
    const float roll =
        from.z + Mathf::DeltaAngle(from.z, to.z) * DampFactor(composer.horizontalDamping, deltaTime);
    return Quaternion::Euler(pitch, yaw, roll);
}

// --- noise and extensions ------------------------------------------------------------------

void VirtualCamera::ApplyNoise(CameraState& state, float deltaTime) {
    // Accumulated rather than computed from a clock, so changing the frequency alters the speed
    // without a jump in the wobble. It advances even at zero amplitude.
    _noiseTime += deltaTime * noise.frequency * noise.frequencyGain;
    if (noise.amplitudeGain == 0.f) return;
    // The instance id gives each rig its own wobble, so two blended rigs do not shake in step.
    const uint32_t seed = static_cast<uint32_t>(GetInstanceID());
    const Vec3 p = CameraNoise::Sample3(_noiseTime, seed) * noise.positionAmplitude * noise.amplitudeGain;
    // A different seed keeps the rotation from following the same curve as the position.
    const Vec3 r =
        CameraNoise::Sample3(_noiseTime, seed ^ 0xA511E9B3u) * noise.rotationAmplitude * noise.amplitudeGain;
    // Shifts along the camera's own axes, using the rotation before the noise turn is applied to
    // it.
    state.position += state.rotation * p;
    state.rotation = state.rotation * Quaternion::Euler(r.x, r.y, r.z);
}

void VirtualCamera::RunExtensions(CameraStage stage, CameraState& state, float deltaTime) {
    // Fetched again at each stage, so an extension that has been added or switched off counts from
    // the next pass.
    for (CameraExtension* extension : gameObject()->GetComponents<CameraExtension>())
        if (extension->enabled()) extension->PostPipelineStage(*this, stage, state, deltaTime);
}

#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace {
bool NameMatches(const std::string& pattern, const VirtualCamera* rig) {
    if (pattern == CameraCustomBlend::kAnyCamera) return true;
    return rig && rig->name() == pattern;
}
}  // namespace

void CameraBrain::OnEnable() {
    if (CameraSystem* system = CameraSystem::Current()) {
        system->AddBrain(this);
    } else {
        Log::Error(
            "CameraBrain on '" + name() +
            "': there is no CameraSystem; add one with engine.AddSystem(std::make_unique<CameraSystem>())");
    }
    // Coming back on: show the current rig at once rather than blending from a stale picture.
    _active.Reset();
    _blending = false;
    _showing = false;
}

void CameraBrain::OnDisable() {
    if (CameraSystem* system = CameraSystem::Current()) system->RemoveBrain(this);
}

CameraBlendDefinition CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const {
    // Exact pairs first, then pairs with one wildcard, then the default.
    const CameraCustomBlend* best = nullptr;
    int bestScore = -1;
    for (const CameraCustomBlend& custom : customBlends) {
        if (!NameMatches(custom.from, from) || !NameMatches(custom.to, to)) continue;
        const int score =
            (custom.from != CameraCustomBlend::kAnyCamera) + (custom.to != CameraCustomBlend::kAnyCamera);
        if (score > bestScore) {
            best = &custom;
            bestScore = score;
        }
    }
    return best ? best->blend : defaultBlend;
}

VirtualCamera* CameraBrain::Choose(const std::vector<VirtualCamera*>& liveRigs) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* rig : liveRigs) {
        if (!rig || !rig->IsLive()) continue;
        if (!best || rig->priority > best->priority ||
            (rig->priority == best->priority && rig->ActivationSerial() > best->ActivationSerial()))
            best = rig;
    }
    return best;
}

void CameraBrain::StartBlend(VirtualCamera* incoming, VirtualCamera* outgoing) {
    _blend = BlendBetween(outgoing, incoming);
    // After a stretch with no rig at all the next one cuts in; a rig destroyed while shown
    // (outgoing gone, picture still up) blends from its last picture.
    if (!_showing || _blend.IsCut()) {
        _blending = false;
        _blendFrom.Reset();
        return;
    }
    // Mid-blend, the picture on screen is the start: freeze it rather than jump back to the
    // first rig.
    if (_blending || !outgoing) {
        _blendFrom.Reset();
        _blendFromSnapshot = _output;
    } else {
        _blendFrom = outgoing;
        _blendFromSnapshot = outgoing->State();
    }
    _blendElapsed = 0.f;
    _blending = true;
}

void CameraBrain::ManualUpdate(const std::vector<VirtualCamera*>& liveRigs, float deltaTime) {
    VirtualCamera* chosen = Choose(liveRigs);
    VirtualCamera* previous = _active.get();
    if (!chosen) {
        // Nothing to show: the camera keeps its last picture.
        _active.Reset();
        _blending = false;
        _showing = false;
        return;
    }
    if (chosen != previous) {
        StartBlend(chosen, previous);
        _active = chosen;
        if (onCameraActivated) onCameraActivated(chosen, previous);
    }
    // Keep the outgoing pose current while it is still live, so a moving shot blends smoothly.
    if (VirtualCamera* from = _blendFrom.get(); from && from->IsLive()) _blendFromSnapshot = from->State();

    CameraState state = chosen->State();
    if (_blending) {
        _blendElapsed += deltaTime;
        if (_blendElapsed >= _blend.time) {
            _blending = false;
            _blendFrom.Reset();
        } else {
            state = CameraState::Lerp(_blendFromSnapshot, state, _blend.Weight(_blendElapsed));
        }
    }
    Write(state);
}

void CameraBrain::Write(const CameraState& state) {
    _output = state;
    _showing = true;
    transform()->SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->SetFieldOfView(state.lens.fieldOfView);
        camera->SetNearClipPlane(state.lens.nearClipPlane);
        camera->SetFarClipPlane(state.lens.farClipPlane);
    }
}

#pragma once
// Put on the game camera's object: every frame it shows the live rig of the highest priority
// (ties: the one that went live last) and, when that rig changes, blends from what was shown to
// the new rig over the blend for that pair (customBlends, else defaultBlend; a blend time of 0
// cuts). It writes the camera's transform and, when the object has a Camera, its lens. With no
// live rig the camera keeps its last picture, and the next rig cuts in.
// Stepped by the CameraSystem after every rig has been updated; see CameraSystem.h.
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Camera;
class VirtualCamera;

class CameraBrain : public Component {
public:
    CameraBlendDefinition defaultBlend;
    std::vector<CameraCustomBlend> customBlends;  // the first match wins; exact names before kAnyCamera
    // Real time instead of game time for the rigs, blends and impulses (read from the first brain).
    bool ignoreTimeScale = false;
    // Called when the shown rig changes: (incoming, outgoing); outgoing is null on the first one.
    std::function<void(VirtualCamera*, VirtualCamera*)> onCameraActivated;

    VirtualCamera* ActiveVirtualCamera() const { return _active.get(); }  // null before any rig
    bool IsBlending() const { return _blending; }
    float BlendWeight() const { return _blending ? _blend.Weight(_blendElapsed) : 1.f; }  // [0, 1]
    const CameraState& CurrentState() const { return _output; }  // what was written last
    // The blend that applies between two rigs (either may be null: no name).
    CameraBlendDefinition BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const;

    void OnEnable() override;
    void OnDisable() override;

    // One frame: choose, blend, write. Called by the CameraSystem.
    void ManualUpdate(const std::vector<VirtualCamera*>& liveRigs, float deltaTime);

private:
    static VirtualCamera* Choose(const std::vector<VirtualCamera*>& liveRigs);
    void StartBlend(VirtualCamera* incoming, VirtualCamera* outgoing);
    void Write(const CameraState& state);

    Ref<VirtualCamera> _active;
    // The blend's start: the outgoing rig while it stays live, else the picture it left.
    Ref<VirtualCamera> _blendFrom;
    CameraState _blendFromSnapshot;
    CameraBlendDefinition _blend;
    float _blendElapsed = 0.f;
    bool _blending = false;
    bool _showing = false;  // a rig's picture was written last frame
    CameraState _output;
};

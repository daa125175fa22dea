#pragma once
// Put on the game camera: whatever on `layerMask` stands between the camera and the target
// object (a sphere of `radius` swept from the camera to the target) fades to `fadedAlpha`, and
// fades back once it is out of the way. The target's own hierarchy never fades. With no target
// nothing new fades and whatever is faded fades back.
// Fades go through MeshRenderer alpha: the renderers of the hit collider's object and its
// children (or, when that object has none, of its parent's hierarchy). Stepped by the
// CameraSystem after the brains, on real time, so fades finish while the game is paused.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameObject;
class MeshRenderer;

class ObstructionFader : public Component {
public:
    uint32_t layerMask = LayerMask::Bit(0);
    float radius = 0.3f;       // metres
    float fadedAlpha = 0.25f;  // [0, 1]
    float fadeTime = 0.25f;    // seconds for a full fade either way; 0 = at once
    Vec3 targetOffset{0.f};    // metres from the target's origin to the point that must stay seen

    GameObject* target() const { return _target.get(); }  // absent: nothing new fades
    void SetTarget(GameObject* target) { _target = target; }

    // Renderers currently faded or fading back.
    size_t FadingCount() const { return _faded.size(); }
    bool IsFaded(const MeshRenderer* renderer) const;

    void OnEnable() override;
    void OnDisable() override;  // restores every faded renderer at once

    // One frame; called by the CameraSystem.
    void ManualUpdate(float deltaTime);

private:
    struct Faded {
        Ref<MeshRenderer> renderer;
        float originalAlpha;
        bool blocking;  // in the way this frame
    };
    std::vector<MeshRenderer*> FindBlockers() const;
    void RestoreAll();

    Ref<GameObject> _target;
    std::vector<Faded> _faded;
};

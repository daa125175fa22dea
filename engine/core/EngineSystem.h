#pragma once
// A world service stepped by the engine at fixed points of the frame (physics, navigation,
// routines, tweens, cameras, UI, input, audio, rendering). See engine/core/README.md for
// the frame order. Systems are owned by the engine and destroyed in reverse order of adding.
class Component;
class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void EarlyUpdate() {}            // 1. input, asset completions
    virtual void FixedStep(float /*dt*/) {}  // 2. after FixedUpdate callbacks
    virtual void AfterUpdate() {}            // 4. routines
    virtual void AdvanceAnimations() {}      // 5. tweens and delayed calls
    virtual void LateUpdate() {}             // 6. after LateUpdate callbacks: cameras, UI
    virtual void Render() {}                 // 7. player only
    virtual void EndOfFrame() {}             // 8. after deferred destruction
    // The component's object was deactivated or the component is being destroyed.
    virtual void OnComponentStopping(Component* /*component*/) {}
};

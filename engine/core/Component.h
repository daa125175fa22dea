#pragma once
// A piece of behaviour attached to a GameObject. The engine calls the lifecycle hooks below in
// the order written down in engine/core/README.md. Override what you need; the engine detects
// at AddComponent time which of Update / LateUpdate / FixedUpdate a class overrides and calls
// only those, so an idle component costs nothing per frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/UpdateList.h"
#include "engine/routine/Routine.h"

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Only behaviours can be switched off; a disabled component gets no per-frame calls.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its OnEnable has run.
    bool isActiveAndEnabled() const { return _live; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Timed routines owned by this component. They stop, without completing, when the object
    // is deactivated or the component destroyed (disabling the component alone does not stop
    // them). Starting one on an inactive object logs an error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // --- lifecycle hooks (public so the engine can tell which ones a class overrides) ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics, delivered in the fixed step to the components of both objects.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    // Object pool: called when the object is taken from / given back to its pool.
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}

    // Transforms are not behaviours: they cannot be disabled and have no hooks.
    virtual bool IsBehaviour() const { return true; }

private:
    friend class GameObject;
    friend class Engine;
    enum Callback : uint8_t {
        kUpdate = FlagOf(UpdateList::Update),
        kLateUpdate = FlagOf(UpdateList::LateUpdate),
        kFixedUpdate = FlagOf(UpdateList::FixedUpdate),
    };

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable ran and OnDisable has not
    bool _startQueued = false;
    uint8_t _callbacks = 0;
    int32_t _slots[kUpdateListCount] = {-1, -1, -1};  // positions in the engine's update lists, by IndexOf
};

// Destroys a GameObject (with its children) or a Component at the end of the frame.
void Destroy(Object* object);
void Destroy(Object* object, float delaySeconds);  // game time
// Destroys at once; for tools and tests, never from inside a lifecycle hook of the same object.
void DestroyImmediate(Object* object);

// Template definitions live at the end of GameObject.h, which needs Component and Transform
// complete; this chain (Component -> Transform -> GameObject) makes any one include enough.
#include "engine/core/Transform.h"

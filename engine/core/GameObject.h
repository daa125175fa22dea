/*
 * Declares the scene object and the templates that add and search for components. AddComponent
 * works out at compile time which frame callbacks a type overrides and passes that mask, with
 * ownership, to AttachComponent. Searches use dynamic_cast, so asking for a base type also finds
 * derived components. The recursive ones follow the transform tree, and Component's own lookups
 * forward to the owning object.
 */
#pragma once
// A scene object: a name, a tag, a layer, an active flag, a Transform and its components.
// Objects are owned by the engine; hold them with Ref<GameObject> or a raw pointer you know
// outlives the use. Components are owned by their object.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class Scene;

class GameObject final : public Object {
public:
    // Creates an active object in the active scene, or under `parent` (and in its scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    // Cached, so reading it costs no walk up the parents; UpdateActiveInHierarchy recomputes it
    // from the object's own flag and its parent's state.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    // A value outside the range is logged and the old layer stays.
    void SetLayer(int layer);  // 0..31

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // True between Destroy and the end of the frame.
    bool IsPendingDestroy() const { return _pendingDestroy; }

    // Public because std::make_unique calls it from Create. An object built directly has no
    // Transform and is not registered with the engine.
    GameObject(std::string name, Scene* scene);  // use Create
    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    friend class SceneManager;
    void AttachComponent(std::unique_ptr<Component> component, uint8_t callbacks);
    void UpdateActiveInHierarchy(bool parentActive);
    template <class T>
    static uint8_t CallbackMask();

    // Borrowed pointer; the Transform itself is owned by _components.
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _pendingDestroy = false;
    int32_t _registryIndex = -1;
};

// While T merely inherits Update from Component, &T::Update has the type void (Component::*)();
// once T declares its own, the type names T instead. A class with its own Update and FixedUpdate
// therefore gets kUpdate | kFixedUpdate. The hooks must be accessible here and not overloaded, or
// taking their address does not compile.
template <class T>
uint8_t GameObject::CallbackMask() {
    // A hook a class overrides has the class's own member-pointer type.
    using Base = void (Component::*)();
    uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), Base>) mask |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Base>) mask |= Component::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Base>) mask |= Component::kFixedUpdate;
    return mask;
}

// T's constructor runs before AttachComponent sets _gameObject, so it cannot rely on its owner or
// on component lookups yet.
template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move below, which leaves the unique_ptr empty.
    T* raw = component.get();
    AttachComponent(std::move(component), CallbackMask<T>());
    return raw;
}

// Scans in order of adding, so the earliest match wins.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Depth-first, testing this object before its children. Without includeInactive, an inactive
// object hides its whole subtree, because every recursive call repeats the check.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Collects this object's matches first, then each child's subtree in child order. Every level
// copies the results of the level below, so deep trees cost more than a single pass.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : _transform->children())
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

// Starts at this object and climbs to the root. Activity is not checked, so a component on an
// inactive ancestor can be returned.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

// The Component lookups are defined here because their bodies need the complete GameObject type.
// They go through _gameObject, so the component must already be attached.
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

/*
 * Builds scene objects and spreads activity changes down the transform tree. Create hands
 * ownership to the engine before it parents the object. AttachComponent prepares each new
 * component and reports it to the engine, while SetActive recomputes the cached hierarchy flag
 * that UpdateActiveInHierarchy carries to the children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

GameObject::GameObject(std::string name, Scene* scene) : _scene(scene) { Object::SetName(std::move(name)); }

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Get();
    Scene* scene = parent ? parent->gameObject()->scene() : engine.scenes().activeScene();
    auto owned = std::make_unique<GameObject>(std::move(name), scene);
    GameObject* go = owned.get();
    auto transform = std::make_unique<Transform>();
    go->_transform = transform.get();
    transform->_gameObject = go;
    // The transform bypasses AttachComponent, so it becomes the first component and
    // OnComponentAdded is not called for it here.
    go->_components.push_back(std::move(transform));
    engine.Register(go, std::move(owned));
    if (parent) go->_transform->SetParent(parent, false);
    return go;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("SetLayer: layer " + std::to_string(layer) + " on '" + name() + "' is outside 0..31");
        return;
    }
    _layer = layer;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, uint8_t callbacks) {
    Component* raw = component.get();
    // Owner, mask and list entry must be in place before the engine is told about the component.
    raw->_gameObject = this;
    raw->_callbacks = callbacks;
    _components.push_back(std::move(component));
    Engine::Get().OnComponentAdded(raw);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* parent = _transform->parent();
    // A root counts as having an active parent. Under an inactive parent the result stays false
    // and no component is refreshed.
    UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = _activeSelf && parentActive;
    if (now == _activeInHierarchy) return;  // the subtree below follows this object
    // Stored before the loops, so hooks read the new state.
    _activeInHierarchy = now;
    Engine& engine = Engine::Get();
    // Indexes, not iterators: a hook may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) engine.RefreshComponent(_components[i].get());
    const auto& children = _transform->children();
    for (size_t i = 0; i < children.size(); ++i) children[i]->gameObject()->UpdateActiveInHierarchy(now);
}

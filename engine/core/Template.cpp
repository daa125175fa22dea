/*
 * Owns the template registry and builds objects from templates inside an engine construction
 * block, which is closed even when a builder throws.
 */
#include "engine/core/Template.h"

std::unordered_map<std::string, std::unique_ptr<TemplateBase>>& Templates::Store() {
    // A function-local static exists by first use, even from another file's static initializer.
    static std::unordered_map<std::string, std::unique_ptr<TemplateBase>> store;
    return store;
}

GameObject* InstantiateObject(const TemplateBase& tmpl, Transform* parent, const Vec3* position,
                              const Quat* rotation, Component** mainComponent) {
    Engine& engine = Engine::Get();
    engine.BeginConstruction();
    GameObject* root = nullptr;
    try {
        root = GameObject::Create(tmpl.name() + "(Clone)", parent);
        // Placed before building, so the builder sees the requested pose.
        if (position) root->transform()->SetPosition(*position);
        if (rotation) root->transform()->SetRotation(*rotation);
        Component* main = tmpl.BuildInto(*root);
        if (mainComponent) *mainComponent = main;
    } catch (...) {
        engine.EndConstruction();
        throw;
    }
    engine.EndConstruction();
    return root;
}

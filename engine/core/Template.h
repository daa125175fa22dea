#pragma once
// Object templates: a recipe, not a live object. A builder function fills a fresh root object
// (components, children, fields) and returns the template's main component. Instantiate
// names the root "<template name>(Clone)", places it, and awakes its components only after
// the builder has finished. Code templates register by name at start-up; data templates
// (maps) carry their parsed data in the builder's capture.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

// Type-erased side, used by pools and by name lookups.
class TemplateBase {
public:
    explicit TemplateBase(std::string name) : _name(std::move(name)) {}
    virtual ~TemplateBase() = default;
    const std::string& name() const { return _name; }
    // Builds the object hierarchy under `root` and returns the main component.
    virtual Component* BuildInto(GameObject& root) const = 0;

private:
    std::string _name;
};

template <class T>
class Template final : public TemplateBase {
public:
    using Builder = std::function<T*(GameObject& root)>;
    Template(std::string name, Builder builder)
        : TemplateBase(std::move(name)), _builder(std::move(builder)) {}
    T* Build(GameObject& root) const { return _builder(root); }
    Component* BuildInto(GameObject& root) const override { return _builder(root); }

private:
    Builder _builder;
};

// Builds a fresh copy; world position and rotation when given, else the parent's origin.
GameObject* InstantiateObject(const TemplateBase& tmpl, Transform* parent, const Vec3* position,
                              const Quat* rotation, Component** mainComponent = nullptr);

template <class T>
T* Instantiate(const Template<T>& tmpl, Transform* parent = nullptr) {
    Component* main = nullptr;
    InstantiateObject(tmpl, parent, nullptr, nullptr, &main);
    return static_cast<T*>(main);
}
template <class T>
T* Instantiate(const Template<T>& tmpl, Transform* parent, const Vec3& position, const Quat& rotation) {
    Component* main = nullptr;
    InstantiateObject(tmpl, parent, &position, &rotation, &main);
    return static_cast<T*>(main);
}
template <class T>
T* Instantiate(const Template<T>& tmpl, const Vec3& position, const Quat& rotation) {
    return Instantiate(tmpl, nullptr, position, rotation);
}

// Code templates known by name (player, bots, hunters, stars, panels, tiles).
class Templates {
public:
    template <class T>
    static const Template<T>* Register(std::string name, typename Template<T>::Builder builder) {
        auto tmpl = std::make_unique<Template<T>>(name, std::move(builder));
        const Template<T>* raw = tmpl.get();
        Store()[name] = std::move(tmpl);
        return raw;
    }
    template <class T>
    static const Template<T>* Find(const std::string& name) {
        auto it = Store().find(name);
        if (it == Store().end()) return nullptr;
        return dynamic_cast<const Template<T>*>(it->second.get());
    }
    // The template `name` of T when there is one, otherwise `builder` registered under that name:
    // registrations that run again (each engine, each test) reuse what the first one made.
    template <class T>
    static const Template<T>* FindOrRegister(const std::string& name, typename Template<T>::Builder builder) {
        if (const Template<T>* known = Find<T>(name)) return known;
        return Register<T>(name, std::move(builder));
    }
    static const TemplateBase* FindAny(const std::string& name) {
        auto it = Store().find(name);
        return it == Store().end() ? nullptr : it->second.get();
    }
    static void Clear() { Store().clear(); }

private:
    static std::unordered_map<std::string, std::unique_ptr<TemplateBase>>& Store();
};

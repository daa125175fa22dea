#pragma once
// Named pools of reusable objects built from templates.
//
//   Star* star = Pools::Spawn(*starTemplate, "Star", mapContainer, position, Quaternion::identity);
//   Pools::Despawn(star->gameObject(), "Star");
//
// Spawn takes the most recently given back object of the pool, or builds a new one from the
// template; it is placed under `parent` at the world pose (the origin without one), its root
// gets back the local scale it was built with, it is activated, and then OnSpawned runs on
// every component of its active objects (children too). Despawn runs OnDespawned on them, then
// deactivates the object and keeps it under the hidden pool container (see PoolContainer for
// why that does not survive scene loads). A component resets its state in OnSpawned.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Template.h"

class Pools {
public:
    template <class T>
    static T* Spawn(const Template<T>& tmpl, const std::string& pool, Transform* parent = nullptr,
                    const Vec3& position = Vector3::zero, const Quat& rotation = Quaternion::identity);
    // Type-erased: answers the root object; `mainComponent` gets the template's main component.
    static GameObject* SpawnObject(const TemplateBase& tmpl, const std::string& pool,
                                   Transform* parent = nullptr, const Vec3& position = Vector3::zero,
                                   const Quat& rotation = Quaternion::identity,
                                   Component** mainComponent = nullptr);

    // False (with a warning) for an absent object, one being destroyed, or one already waiting in
    // a pool. An object that never came from a pool is taken in.
    static bool Despawn(GameObject* object, const std::string& pool);
    static bool Despawn(Component* component, const std::string& pool);

    static int CountAvailable(const std::string& pool);  // waiting in the pool
    static int CountSpawned(const std::string& pool);    // taken, not given back, not destroyed
    static bool IsDespawned(const GameObject* object);   // waiting in some pool
    static Transform* Container();                       // made on first use in the active scene
};

template <class T>
T* Pools::Spawn(const Template<T>& tmpl, const std::string& pool, Transform* parent, const Vec3& position,
                const Quat& rotation) {
    Component* main = nullptr;
    GameObject* go = SpawnObject(tmpl, pool, parent, position, rotation, &main);
    if (!go) return nullptr;
    if (T* typed = dynamic_cast<T*>(main)) return typed;
    if (T* typed = go->GetComponent<T>()) return typed;
    Log::Error("Pools::Spawn: pool '" + pool + "' gave '" + go->name() +
               "', which has no component of the template's type; "
               "give each template a pool of its own");
    return nullptr;
}

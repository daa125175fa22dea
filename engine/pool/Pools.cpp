/*
 * Spawns and gives back pooled objects through one shared PoolContainer, made on demand. An
 * object's entry travels with it: SpawnObject moves it from waiting to spawned, or makes it for a
 * new object, and Despawn moves it back, so the built scale and main component last over reuse. In
 * both directions the lists are updated before the hooks run, because a hook may call back into
 * Pools.
 */
#include "engine/pool/Pools.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/pool/PoolContainer.h"

namespace {
// Absent before first use, after a scene load and in a new engine: made again on demand.
Ref<PoolContainer> g_container;

PoolContainer& Holder() {
    if (!g_container) {
        GameObject* go = GameObject::Create("[Pools]");
        // Inactive, so that whatever is parented under it is inactive in the scene as well.
        go->SetActive(false);
        g_container = Ref<PoolContainer>(go->AddComponent<PoolContainer>());
    }
    return *g_container;
}

enum class Hook { Spawned, Despawned };

// The components are gathered first: a hook may add, remove or destroy others.
void CallHooks(GameObject* root, Hook hook) {
    std::vector<Ref<Component>> targets;
    for (Component* c : root->GetComponentsInChildren<Component>(false))
        if (c->IsBehaviour()) targets.emplace_back(c);
    for (auto& ref : targets) {
        Component* c = ref.get();
        // An earlier hook destroyed this component.
        if (!c) continue;
        // Caught one component at a time, so that a hook throwing a std::exception does not keep
        // the others from running.
        try {
            if (hook == Hook::Spawned)
                c->OnSpawned();
            else
                c->OnDespawned();
        } catch (const std::exception& e) {
            Log::Error(std::string(hook == Hook::Spawned ? "OnSpawned" : "OnDespawned") + " of '" +
                       c->name() + "' threw: " + e.what());
        }
    }
}
}  // namespace

GameObject* Pools::SpawnObject(const TemplateBase& tmpl, const std::string& pool, Transform* parent,
                               const Vec3& position, const Quat& rotation, Component** mainComponent) {
    ObjectPool& p = Holder().Pool(pool);
    std::optional<ObjectPool::Entry> entry = p.TakeAvailable();
    GameObject* go = nullptr;
    if (entry) {
        go = entry->object.get();
        Transform* t = go->transform();
        t->SetParent(parent, false);
        t->SetLocalScale(entry->builtScale);
        t->SetPositionAndRotation(position, rotation);
        // Activated last, so code that runs on activation finds the object at its new parent,
        // scale and pose.
        go->SetActive(true);
    } else {
        Component* main = nullptr;
        go = InstantiateObject(tmpl, parent, &position, &rotation, &main);
        // The root's scale is noted before any hook can change it; later spawns restore this
        // value.
        entry = ObjectPool::Entry{Ref<GameObject>(go), Ref<Component>(main), go->transform()->localScale()};
    }
    // Null for an object that was adopted by Despawn, as its entry has no main component.
    if (mainComponent) *mainComponent = entry->main.get();
    // Recorded before the hooks, so a hook that gives the object straight back is honoured.
    p.AddSpawned(*entry);
    CallHooks(go, Hook::Spawned);
    return go;
}

bool Pools::Despawn(GameObject* object, const std::string& pool) {
    if (!object || !object->IsAlive() || object->IsPendingDestroy()) {
        Log::Warning("Pools::Despawn: the object is absent or being destroyed; nothing given back to '" +
                     pool + "'");
        return false;
    }
    PoolContainer& holder = Holder();
    // A second entry for the same object would let two later spawns hand it out twice.
    if (const std::string* waitingIn = holder.PoolHolding(object)) {
        Log::Warning("Pools::Despawn: '" + object->name() + "' is already in pool '" + *waitingIn +
                     "'; give an object back once per spawn");
        return false;
    }
    std::optional<ObjectPool::Entry> entry = holder.TakeSpawned(object, pool);
    // Not spawned from any pool: it is adopted, and its present scale counts as the built one.
    if (!entry)
        entry =
            ObjectPool::Entry{Ref<GameObject>(object), Ref<Component>(), object->transform()->localScale()};
    // In the pool before the hooks: a hook that despawns it again is refused.
    holder.Pool(pool).AddAvailable(*entry);
    // The hooks run while the object is still active, since CallHooks gathers only from active
    // objects; deactivating first would leave it nothing to call.
    CallHooks(object, Hook::Despawned);
    if (!object->IsAlive() || object->IsPendingDestroy())
        return true;  // a hook destroyed it; the entry drops out
    object->SetActive(false);
    object->transform()->SetParent(holder.transform(), false);
    return true;
}

bool Pools::Despawn(Component* component, const std::string& pool) {
    return Despawn(component ? component->gameObject() : nullptr, pool);
}

int Pools::CountAvailable(const std::string& pool) {
    // Counting does not create the container: without one, nothing is waiting or spawned.
    if (!g_container) return 0;
    ObjectPool* p = g_container->Find(pool);
    return p ? p->availableCount() : 0;
}

int Pools::CountSpawned(const std::string& pool) {
    if (!g_container) return 0;
    ObjectPool* p = g_container->Find(pool);
    return p ? p->spawnedCount() : 0;
}

bool Pools::IsDespawned(const GameObject* object) {
    return g_container && object && g_container->PoolHolding(object) != nullptr;
}

Transform* Pools::Container() { return Holder().transform(); }

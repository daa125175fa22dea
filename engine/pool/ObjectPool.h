#pragma once
// One named pool: the objects waiting in it (inactive, under the pool container) and the ones
// taken from it and not yet given back. Entries are Refs, so an object destroyed while out (or
// while waiting) simply drops out of the counts; nothing dangles.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ObjectPool {
public:
    struct Entry {
        Ref<GameObject> object;
        Ref<Component> main;   // the template's main component; absent for an adopted object
        Vec3 builtScale{1.f};  // the root's local scale as built, given back on every spawn
    };

    // The most recently given back object that still exists.
    std::optional<Entry> TakeAvailable();
    void AddAvailable(Entry entry) { _available.push_back(std::move(entry)); }
    void AddSpawned(Entry entry) { _spawned.push_back(std::move(entry)); }
    std::optional<Entry> RemoveSpawned(const GameObject* object);
    bool HoldsAvailable(const GameObject* object) const;

    int availableCount() const;
    int spawnedCount() const;

private:
    static void Prune(std::vector<Entry>& entries);

    std::vector<Entry> _available;
    std::vector<Entry> _spawned;
};

/*
 * Moves entries in and out of a pool's waiting and spawned lists. Dead entries are dropped lazily,
 * when something is taken from a list, while the const queries leave them in place and skip them
 * through Usable.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

namespace {
// An object already marked for destruction still has a live Ref, so both are checked.
bool Usable(const ObjectPool::Entry& e) { return e.object && !e.object->IsPendingDestroy(); }
}  // namespace

void ObjectPool::Prune(std::vector<Entry>& entries) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !Usable(e); }),
                  entries.end());
}

std::optional<ObjectPool::Entry> ObjectPool::TakeAvailable() {
    // Pruning first means the last entry, if there is one, can be handed out without another
    // check.
    Prune(_available);
    if (_available.empty()) return std::nullopt;
    Entry e = std::move(_available.back());
    _available.pop_back();
    return e;
}

std::optional<ObjectPool::Entry> ObjectPool::RemoveSpawned(const GameObject* object) {
    Prune(_spawned);
    auto it = std::find_if(_spawned.begin(), _spawned.end(),
                           [object](const Entry& e) { return e.object == object; });
    if (it == _spawned.end()) return std::nullopt;
    Entry e = std::move(*it);
    _spawned.erase(it);
    return e;
}

bool ObjectPool::HoldsAvailable(const GameObject* object) const {
    return std::any_of(_available.begin(), _available.end(),
                       [object](const Entry& e) { return Usable(e) && e.object == object; });
}

int ObjectPool::availableCount() const {
    return static_cast<int>(std::count_if(_available.begin(), _available.end(), Usable));
}

int ObjectPool::spawnedCount() const {
    return static_cast<int>(std::count_if(_spawned.begin(), _spawned.end(), Usable));
}

/*
 * Finds which named pool an object is waiting in or was spawned from, by asking the pools one
 * after another.
 */
#include "engine/pool/PoolContainer.h"

ObjectPool* PoolContainer::Find(const std::string& name) {
    auto it = _pools.find(name);
    return it == _pools.end() ? nullptr : &it->second;
}

const std::string* PoolContainer::PoolHolding(const GameObject* object) const {
    for (const auto& [name, pool] : _pools)
        if (pool.HoldsAvailable(object)) return &name;
    return nullptr;
}

std::optional<ObjectPool::Entry> PoolContainer::TakeSpawned(const GameObject* object,
                                                            const std::string& preferred) {
    // Tries the likely pool first, without creating it when absent. The rest follow, so an object
    // spawned from "A" but given back to "B" still leaves A's spawned list.
    if (ObjectPool* pool = Find(preferred))
        if (auto e = pool->RemoveSpawned(object)) return e;
    for (auto& [name, pool] : _pools)
        if (auto e = pool.RemoveSpawned(object)) return e;
    return std::nullopt;
}

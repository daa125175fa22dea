#pragma once
// The hidden holder of every pool: an inactive root object of the active scene whose children
// are the objects waiting in the pools, with this component keeping the named pools. It is not
// kept across scene loads: a load destroys it with everything waiting in it, and the pools of
// the next scene start empty. (Kept across loads, an object spawned from it at the root would
// itself survive every later load, since a root object keeps its scene.)
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/pool/ObjectPool.h"

class PoolContainer final : public Component {
public:
    ObjectPool& Pool(const std::string& name) { return _pools[name]; }
    ObjectPool* Find(const std::string& name);
    // The pool the object is waiting in, or null.
    const std::string* PoolHolding(const GameObject* object) const;
    // The pool the object was spawned from, with its entry taken out.
    std::optional<ObjectPool::Entry> TakeSpawned(const GameObject* object, const std::string& preferred);

private:
    std::unordered_map<std::string, ObjectPool> _pools;
};

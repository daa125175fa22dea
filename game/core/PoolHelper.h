#pragma once
// The game's front of the engine's object pools (engine/pool/Pools.h): pools are named after a
// Pool member, or for Pool::None after the object itself (its template's name when taking,
// the object's name up to its first "(" when giving back, so "Coin(Clone)" returns to "Coin").
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/core/Enums.h"

class PoolHelper {
public:
    // The transform of an object taken from the pool (built from `object` when the pool is
    // empty); at the origin with no rotation when no pose is given.
    static Transform* Spawn(const TemplateBase& object, Pool pool);
    static Transform* Spawn(const TemplateBase& object, Transform* parent, Pool pool);
    static Transform* Spawn(const TemplateBase& object, const Vec3& position, const Quat& rotation,
                            Pool pool);
    static Transform* Spawn(const TemplateBase& object, const Vec3& position, const Quat& rotation,
                            Transform* parent, Pool pool);

    // Gives the object back to its pool (an absent object is refused with a warning).
    static void Despawn(GameObject* object, Pool pool);
    static void Despawn(Transform* object, Pool pool);

    // The pool an object of this name goes back to.
    static std::string PoolName(const std::string& objectName, Pool pool);
};

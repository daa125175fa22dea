/*
 * Turns a Pool member or an object's name into the name of the engine pool to use. The shorter
 * Spawn overloads fill in the missing parent or pose and end in the last one, and the Transform
 * form of Despawn ends in the GameObject one. Despawn needs the same pool value that Spawn was
 * given, or the object goes back under another name.
 */
#include "game/core/PoolHelper.h"

#include "engine/pool/Pools.h"

namespace {
// A value without a name falls back to its number as text, so two such values still get different
// pools.
std::string MemberName(Pool pool) {
    const std::string_view name = ToString(pool);
    return name.empty() ? std::to_string(ToValue(pool)) : std::string(name);
}
}  // namespace

std::string PoolHelper::PoolName(const std::string& objectName, Pool pool) {
    if (pool != Pool::None) return MemberName(pool);
    // A name that starts with "(" is kept whole, since cutting it would leave an empty pool name.
    const size_t cut = objectName.find('(');
    return cut == std::string::npos || cut == 0 ? objectName : objectName.substr(0, cut);
}

Transform* PoolHelper::Spawn(const TemplateBase& object, Pool pool) {
    return Spawn(object, Vector3::zero, Quaternion::identity, nullptr, pool);
}

Transform* PoolHelper::Spawn(const TemplateBase& object, Transform* parent, Pool pool) {
    return Spawn(object, Vector3::zero, Quaternion::identity, parent, pool);
}

Transform* PoolHelper::Spawn(const TemplateBase& object, const Vec3& position, const Quat& rotation,
                             Pool pool) {
    return Spawn(object, position, rotation, nullptr, pool);
}

Transform* PoolHelper::Spawn(const TemplateBase& object, const Vec3& position, const Quat& rotation,
                             Transform* parent, Pool pool) {
    // Taking uses the template's own name: the copy's "(Clone)" is only cut when it comes back.
    const std::string name = pool == Pool::None ? object.name() : MemberName(pool);
    GameObject* spawned = Pools::SpawnObject(object, name, parent, position, rotation);
    return spawned ? spawned->transform() : nullptr;
}

void PoolHelper::Despawn(GameObject* object, Pool pool) {
    Pools::Despawn(object, object ? PoolName(object->name(), pool) : MemberName(pool));
}

void PoolHelper::Despawn(Transform* object, Pool pool) {
    Despawn(object ? object->gameObject() : nullptr, pool);
}

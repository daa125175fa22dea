/*
 * Ties a collider component to the physics world: enabling registers it, disabling or destroying
 * unregisters it, and a changed trigger flag, centre or size has the world rebuild its Bullet
 * shape. The world sets and clears _world; while it is null, the setters just store their value,
 * which is read when the collider is next placed.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone already (OnDisable); this covers objects freed without their hooks.
    if (_world) _world->RemoveCollider(this, PhysicsWorld::Removal::Freeing);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger && IsController()) {
        Log::Warning("SetIsTrigger: the character controller on '" + name() + "' cannot be a trigger");
        return;
    }
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_world) _world->RebuildCollider(this);
}

int Collider::layer() const { return gameObject()->layer(); }

Quat Collider::ShapeRotation() const { return transform()->rotation(); }

Aabb Collider::bounds() const {
    if (!_shape) {
        const Vec3 p = transform()->position();
        return {p, p};
    }
    btVector3 lo, hi;
    // The shape has the scale built in but no centre offset, so the offset is added to the pose
    // here.
    _shape->getAabb(ToBt(transform()->TransformPoint(_center), ShapeRotation()), lo, hi);
    return {ToVec3(lo), ToVec3(hi)};
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->AddCollider(this);
        return;
    }
    static int warnedGeneration = -1;
    // The static is shared by all colliders: one warning per engine generation, not one per
    // collider.
    if (warnedGeneration == Engine::generation()) return;
    warnedGeneration = Engine::generation();
    Log::Warning("Collider on '" + name() +
                 "' has no physics world and collides with nothing: add one with "
                 "engine.AddSystem(std::make_unique<PhysicsWorld>())");
}

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(this, PhysicsWorld::Removal::Live);
}

/*
 * Keeps a body's settings and motion in its own fields and mirrors them into Bullet while it is
 * registered with a world. Setters store the value first, so one set before registration is kept,
 * then ask the world to rebuild the body or reapply its settings. Velocity changes and impulses
 * reach an existing Bullet body at once, whereas forces and move targets wait in pending fields.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (_world) _world->RemoveBody(this, PhysicsWorld::Removal::Freeing);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is replaced too, along with zero and negatives.
    if (!(mass > 0.f)) {
        Log::Warning("SetMass: the mass of '" + name() + "' must be above 0; using 0.001 kg");
        mass = 0.001f;
    }
    _mass = mass;
    if (_world) _world->RebuildBody(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    if (_world) _world->RebuildBody(this);  // Bullet wants a body re-added when its kind changes
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    if (_world) _world->ApplyBodySettings(this);
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.f);
    if (_world) _world->ApplyBodySettings(this);
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.f);
    if (_world) _world->ApplyBodySettings(this);
}

void Rigidbody::SetSleepThreshold(float speed) {
    _sleepThreshold = std::max(speed, 0.f);
    if (_world) _world->ApplyBodySettings(this);
}

// Bullet's value wins while a body exists, because the simulation changes it without updating
// _velocity.
Vec3 Rigidbody::velocity() const { return _rb ? ToVec3(_rb->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (_isKinematic) return;
    _velocity = velocity;
    if (!_rb) return;
    _rb->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body, so the new velocity would have no effect without
    // waking it.
    _rb->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return _rb ? ToVec3(_rb->getAngularVelocity()) : _angularVelocityRad;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (_isKinematic) return;
    _angularVelocityRad = velocity;
    if (!_rb) return;
    _rb->setAngularVelocity(ToBt(velocity));
    _rb->activate(true);
}

// Calls add up: 3 and then 4 along x leave 7 pending.
void Rigidbody::AddForce(const Vec3& force) { _pendingForce += force; }

void Rigidbody::AddImpulse(const Vec3& impulse) {
    if (_isKinematic) return;
    if (!_rb) {
        // An impulse of 10 on a mass of 2 adds 5 to the stored velocity.
        _velocity += impulse / _mass;
        return;
    }
    _rb->applyCentralImpulse(ToBt(impulse));
    _rb->activate(true);
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (!_world) return transform()->SetPosition(position);
    // A later call replaces an earlier target still pending.
    _pendingPosition = position;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (!_world) return transform()->SetRotation(rotation);
    _pendingRotation = glm::normalize(rotation);
}

// A body that exists but is outside the world counts as awake.
bool Rigidbody::IsSleeping() const { return _rb && _inWorld && _rb->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (_rb && !_isKinematic) _rb->activate(true);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(this, PhysicsWorld::Removal::Live);
}

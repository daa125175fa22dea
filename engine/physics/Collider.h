#pragma once
// Base of every collider: a convex shape on its GameObject's layer that follows the object's
// Transform (world pose and lossy scale). A solid collider blocks rigid bodies and character
// controllers; a trigger blocks nothing and reports overlaps (OnTriggerEnter/Stay/Exit, rules in
// PhysicsWorld.h). A solid collider on an object with a Rigidbody is part of that body; any other
// collider is static and follows its Transform, synced at the start of each fixed step.
// A collider takes part while it is enabled on an active object and a PhysicsWorld exists.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

class btCollisionObject;
class btCollisionShape;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Centre of the shape in the object's local space (metres before scale).
    const Vec3& center() const { return _center; }
    void SetCenter(const Vec3& center);
    int layer() const;  // the GameObject's
    // World-space box around the shape at its Transform's pose; zero-sized at the object's
    // position while the collider takes no part.
    Aabb bounds() const;
    // The Rigidbody whose body this collider shapes, or null for a static collider or a trigger.
    Rigidbody* attachedRigidbody() const { return _body; }
    virtual bool IsController() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The Bullet shape for this collider at the given lossy scale (absolute values), with no
    // centre offset; null when there is nothing to collide with (an empty mesh).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
    // The shape's world rotation; a character controller stays upright whatever its object does.
    virtual Quat ShapeRotation() const;
    // Subclasses call this after a size field changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;
    friend class ControllerSweep;
    friend class TriggerPairs;

    bool _isTrigger = false;
    Vec3 _center{0.f};

    // --- owned by PhysicsWorld while registered ---
    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // a standalone collider's own object
    Rigidbody* _body = nullptr;                  // set when part of a body's compound shape
    Mat4 _syncedMatrix{0.f};
    Vec3 _syncedScale{0.f};
    int _syncedLayer = -1;
    int32_t _worldIndex = -1;
    bool _needsPlace = false;  // its body went while its object was being freed: place it at the next sync
    uint32_t _epoch = 0;       // bumped at every unregistration: stale trigger events are dropped
};

#pragma once
// Makes its object a simulated body. The body's shape is made of the solid colliders on the
// same object (colliders on child objects stay static and never collide with their own body);
// with none it is not simulated. A dynamic body writes its pose back to the Transform after each
// fixed step; a kinematic body follows its Transform (or MovePosition) and pushes dynamic ones.
// Moving a dynamic body's Transform by hand teleports the body and keeps its velocity.
// The centre of mass is the object's origin.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCompoundShape;
class btRigidBody;
class Collider;
class PhysicsWorld;

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return _mass; }
    void SetMass(float mass);  // kg, > 0
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    // Velocity damping per second, 0 = none (linear and angular).
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    // Below this speed (m/s) a resting body may fall asleep; 0 keeps it awake.
    float sleepThreshold() const { return _sleepThreshold; }
    void SetSleepThreshold(float speed);

    Vec3 velocity() const;  // m/s
    void SetVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vec3& velocity);

    // A force in newtons applied during the next fixed step (accumulates until then).
    void AddForce(const Vec3& force);
    // An impulse in newton-seconds: the velocity changes at once by impulse / mass.
    // Does nothing on a kinematic body.
    void AddImpulse(const Vec3& impulse);
    // Moves the body to the pose during the next fixed step; a kinematic body pushes what it
    // meets on the way. The Transform follows after the step.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float _mass = 1.f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0.f;
    float _angularDrag = 0.05f;
    float _sleepThreshold = 0.05f;
    Vec3 _velocity{0.f};  // kept while no body exists
    Vec3 _angularVelocityRad{0.f};
    Vec3 _pendingForce{0.f};
    std::optional<Vec3> _pendingPosition;
    std::optional<Quat> _pendingRotation;

    // --- owned by PhysicsWorld while registered ---
    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _rb;
    std::vector<Collider*> _colliders;  // the compound's children, in order
    bool _inWorld = false;
    bool _writeBack = false;
    bool _needsRebuild = false;  // lost a collider while its object was being freed  // MovePosition moved
                                 // it: the Transform follows after the step
    Mat4 _syncedMatrix{0.f};
    Vec3 _syncedScale{0.f};
    int _syncedLayer = -1;
    int32_t _worldIndex = -1;
};

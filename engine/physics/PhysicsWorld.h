#pragma once
// The physics world of one engine: a Bullet world stepped once per engine fixed step (0.02 s),
// holding every live collider, rigid body and character controller. Add it with
// engine.AddSystem(std::make_unique<PhysicsWorld>()); game code talks to it through Physics::.
//
// Each fixed step, in order: colliders and kinematic bodies take their Transforms' poses; the
// simulation steps; dynamic bodies write their poses back; trigger overlaps are found and
// reported. Cost: ~160 us per step with 100 awake bodies resting in contact and 20 triggers
// holding 140 overlaps, ~120 us of it the solver (bench/PhysicsBench.cpp).
//
// Trigger rules:
// - A pair is two enabled colliders on active objects, at least one a trigger, whose shapes
//   overlap, whose layers collide in the matrix, and which do not belong to one body (the same
//   object, or under the same Rigidbody or CharacterController). Static colliders count: a
//   trigger moved by its Transform meets static colliders too.
// - Every behaviour enabled on either object hears, with the other collider as argument:
//   OnTriggerEnter in the first step of an overlap, OnTriggerStay in each later step while it
//   lasts, OnTriggerExit in the first step it no longer does. Pairs go in creation order.
// - When a collider stops taking part (disabled, its object deactivated or destroyed) each of its
//   pairs ends at once with OnTriggerExit, while both colliders are still valid: the other object
//   always hears it; the stopping collider's own object hears it only if that object stays active
//   and is not being destroyed. Enabling it again reports every overlap as entering anew at the
//   next step. Nothing is reported while the engine shuts down.
// - A hook that ends a pair stops that pair's delivery: later components do not hear the enter
//   or stay. An object hears an exit only for a pair whose enter it began to hear.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;
class CharacterController;
class Collider;
class ControllerSweep;
class Rigidbody;
class TriggerPairs;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world, or null.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;

    Vec3 gravity() const { return _gravity; }
    void SetGravity(const Vec3& gravity);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    // Queries; see Physics.h.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      uint32_t layerMask, bool queryTriggers);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t layerMask, bool queryTriggers);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                         bool queryTriggers);
    std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance, uint32_t layerMask, bool queryTriggers);
    std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                          float maxDistance, uint32_t layerMask, bool queryTriggers);
    void SyncTransforms();

    int colliderCount() const { return static_cast<int>(_colliders.size()); }
    int bodyCount() const { return static_cast<int>(_bodies.size()); }
    int triggerPairCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    // Why a component leaves the world.
    enum class Removal : uint8_t {
        Live,     // the object is intact (disabled, deactivated, rebuilt): what stays is rebuilt now
                  // and ending trigger pairs are reported with OnTriggerExit
        Freeing,  // from a destructor (its own or the world's): the object's Transform may be gone
                  // already, so only Bullet state is touched, nothing is reported, and what remains
                  // is rebuilt at the next sync
    };

    // --- registration (sections in PhysicsWorld.cpp follow this order) ---
    void AdoptLiveComponents();
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c, Removal removal);
    void RebuildCollider(Collider* c);
    void PlaceCollider(Collider* c);
    void DetachCollider(Collider* c, Removal removal);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb, Removal removal);
    void RebuildBody(Rigidbody* rb);
    void ApplyBodySettings(Rigidbody* rb);
    Rigidbody* LiveBodyOn(const Collider* c) const;
    void RefreshAllProxies();

    // --- the fixed step ---
    void SyncCollider(Collider* c);
    void SyncBody(Rigidbody* rb);
    void ApplyBodyCommands();
    bool WriteBackBodies();
    void WakeBodiesIn(const Vec3& min, const Vec3& max);

    // The controller's queries and the trigger pairs live in their own classes.
    const ControllerSweep& controllerSweep() const { return *_controllerSweep; }

    // Bullet's pieces, in construction order (destroyed in reverse).
    std::unique_ptr<btOverlapFilterCallback> _pairFilter;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    std::unique_ptr<ControllerSweep> _controllerSweep;
    std::unique_ptr<TriggerPairs> _triggerPairs;

    std::vector<Collider*> _colliders;  // every registered collider (and controller)
    std::vector<Rigidbody*> _bodies;
    std::array<uint32_t, 32> _collidesWith;  // bit j of [i]: layers i and j collide
    Vec3 _gravity{0.f, -9.81f, 0.f};
    bool _adopted = false;
};

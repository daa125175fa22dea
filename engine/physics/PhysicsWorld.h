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
class Rigidbody;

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
    int triggerPairCount() const { return static_cast<int>(_pairs.size()); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    enum class Event : uint8_t { Enter, Stay, Exit };
    struct TriggerPair {
        uint64_t key;  // instance ids, lower one first
        Collider* a;   // the collider with the lower id
        Collider* b;
        bool enteredA;  // a's object began hearing OnTriggerEnter: it is owed an exit
        bool enteredB;
    };
    struct PendingEvent {
        Event event;
        uint64_t key;
        Ref<Collider> a, b;
        uint32_t epochA, epochB;
        bool enteredA, enteredB;  // for exits: who heard the enter
    };
    struct SweepHit {
        float fraction;  // of the swept distance
        Vec3 normal;     // unit, out of the obstacle
        Vec3 point;      // where the capsule touched it
    };
    struct Penetration {
        Vec3 normal;  // unit, the way out for the controller
        float depth;  // metres
    };

    // --- registration (sections in PhysicsWorld.cpp follow this order) ---
    void AdoptLiveComponents();
    void AddCollider(Collider* c);
    // `freeing`: from a destructor, when the object's Transform may be gone already; only Bullet
    // state is touched and what remains is rebuilt at the next sync.
    void RemoveCollider(Collider* c, bool report, bool freeing = false);
    void RebuildCollider(Collider* c);
    void PlaceCollider(Collider* c);
    void DetachCollider(Collider* c, bool freeing = false);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb, bool freeing = false);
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

    // --- trigger pairs ---
    void UpdateTriggerPairs();
    void EndPairsOf(Collider* c, bool report);
    void Dispatch(const std::vector<PendingEvent>& events);
    TriggerPair* LivePair(const PendingEvent& e);
    void Deliver(Collider* self, Collider* other, Event event, const PendingEvent* whileLive);

    // --- controller support ---
    std::optional<SweepHit> SweepController(const CharacterController& cc, const Vec3& from,
                                            const Vec3& to) const;
    std::vector<Penetration> ControllerPenetrations(const CharacterController& cc, const Vec3& at);
    // The first solid face straight below `origin` within `length` that the controller would meet.
    std::optional<SweepHit> ProbeDown(const CharacterController& cc, const Vec3& origin, float length) const;
    void PlaceController(CharacterController& cc, const Vec3& capsuleCenter);

    // Bullet's pieces, in construction order (destroyed in reverse).
    std::unique_ptr<btOverlapFilterCallback> _pairFilter;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;

    std::vector<Collider*> _colliders;  // every registered collider (and controller)
    std::vector<Rigidbody*> _bodies;
    std::vector<TriggerPair> _pairs;         // sorted by key
    std::array<uint32_t, 32> _collidesWith;  // bit j of [i]: layers i and j collide
    Vec3 _gravity{0.f, -9.81f, 0.f};
    bool _adopted = false;
};

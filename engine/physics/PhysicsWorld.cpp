#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

// Sections: object tags and filters · construction · colliders · bodies · the fixed step ·
// trigger pairs · queries · controller support

// --- object tags and filters -------------------------------------------------------------

namespace {
// Every Bullet object carries its layer in user index 1, these flags in user index 2, and the
// owning component (a Collider, or a Rigidbody for a body) as its user pointer. Every leaf
// shape carries its Collider, so a compound child names the collider it came from.
enum ObjectFlags : int { kTrigger = 1, kDynamic = 2, kBody = 4, kController = 8 };

constexpr float kMinQueryRadius = 1e-4f;
// Rays use GJK: Bullet's default ray caster misses surfaces within about 1 cm of the origin.
// GJK sees shapes as collisions do, box corners rounded by the collision margin.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

Component* OwnerOf(const btCollisionObject* o) { return static_cast<Component*>(o->getUserPointer()); }
GameObject* ObjectOf(const btCollisionObject* o) { return OwnerOf(o)->gameObject(); }
Collider* ColliderOfShape(const btCollisionShape* s) {
    return static_cast<Collider*>(static_cast<Component*>(s->getUserPointer()));
}

// The collider behind a hit: for a body, the compound child Bullet reports (index -1: unknown).
Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        const int n = compound->getNumChildShapes();
        if (n == 0) return nullptr;
        shape = compound->getChildShape(childIndex >= 0 && childIndex < n ? childIndex : 0);
    }
    return ColliderOfShape(shape);
}

bool SameHierarchy(const GameObject* a, const GameObject* b) {
    return a == b || a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

bool PassesMask(const btCollisionObject* o, uint32_t layerMask, bool queryTriggers) {
    if (!((layerMask >> (o->getUserIndex() & 31)) & 1u)) return false;
    return queryTriggers || !(o->getUserIndex2() & kTrigger);
}

Vec3 WorldCenterOf(const Collider* c) { return c->transform()->TransformPoint(c->center()); }

bool EngineQuitting() { return Engine::Exists() && Engine::Get().isQuitting(); }

// Decides which broadphase pairs the solver sees. Triggers are found by overlap tests after
// the step, and nothing needs solving between objects none of which is dynamic.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : _world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const int flags = a->getUserIndex2() | b->getUserIndex2();
        if ((flags & kTrigger) || !(flags & kDynamic)) return false;
        if (!_world.LayersCollide(a->getUserIndex(), b->getUserIndex())) return false;
        return !SameHierarchy(ObjectOf(a), ObjectOf(b));  // a body never meets its own children
    }

private:
    const PhysicsWorld& _world;
};

struct WakeCallback final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex2() & kDynamic) o->activate(true);
        return true;
    }
};

struct WorldBox {
    Vec3 min, max;
};
WorldBox BoxOf(const btCollisionObject* o) {
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    return {ToVec3(lo), ToVec3(hi)};
}

// Whether two convex shapes touch or overlap. GJK alone on the shapes' cores, margins added
// after: a yes or no needs no contact points and no depth (the costly part of a contact test).
bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), r)) return true;
    return r.distance <= a->getMargin() + b->getMargin();
}

struct Candidates final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> objects;
};

// Appends the colliders whose shapes overlap `shape` at `pose`, among the objects `accept`
// lets through (the query's own object excluded).
template <class Accept>
void CollectOverlaps(btBroadphaseInterface& broadphase, const btConvexShape* shape, const btTransform& pose,
                     const btCollisionObject* self, Accept&& accept, std::vector<Collider*>& out) {
    btVector3 lo, hi;
    shape->getAabb(pose, lo, hi);
    Candidates candidates;
    broadphase.aabbTest(lo, hi, candidates);
    for (const btCollisionObject* o : candidates.objects) {
        if (o == self || !accept(o)) continue;
        const btCollisionShape* other = o->getCollisionShape();
        if (other->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(other);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const auto* child = static_cast<const btConvexShape*>(compound->getChildShape(i));
                if (ConvexOverlap(shape, pose, child,
                                  o->getWorldTransform() * compound->getChildTransform(i)))
                    out.push_back(ColliderOfShape(child));
            }
        } else if (other->isConvex() && ConvexOverlap(shape, pose, static_cast<const btConvexShape*>(other),
                                                      o->getWorldTransform())) {
            out.push_back(ColliderOfShape(other));
        }
    }
}
}  // namespace

// --- construction --------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
    _collidesWith.fill(0xffffffffu);
    _pairFilter = std::make_unique<PairFilter>(*this);
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_pairFilter.get());
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get());
    _dynamics->setGravity(ToBt(_gravity));
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world keep their settings and forget their Bullet objects.
    while (!_colliders.empty()) RemoveCollider(_colliders.back(), false, true);
    while (!_bodies.empty()) RemoveBody(_bodies.back(), true);
}

PhysicsWorld* PhysicsWorld::Current() {
    return Engine::Exists() ? Engine::Get().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    _gravity = gravity;
    _dynamics->setGravity(ToBt(gravity));
    for (Rigidbody* rb : _bodies) ApplyBodySettings(rb);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31 (got " + std::to_string(layerA) + ", " +
                   std::to_string(layerB) + ")");
        return;
    }
    if (GetIgnoreLayerCollision(layerA, layerB) == ignore) return;
    const auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
    if (ignore) {
        _collidesWith[a] &= ~LayerMask::Bit(layerB);
        _collidesWith[b] &= ~LayerMask::Bit(layerA);
    } else {
        _collidesWith[a] |= LayerMask::Bit(layerB);
        _collidesWith[b] |= LayerMask::Bit(layerA);
    }
    RefreshAllProxies();  // pairs made under the old matrix go
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !LayersCollide(layerA, layerB);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    return (_collidesWith[static_cast<size_t>(layerA & 31)] >> (layerB & 31)) & 1u;
}

void PhysicsWorld::RefreshAllProxies() {
    auto& objects = _dynamics->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) _dynamics->refreshBroadphaseProxy(objects[i]);
}

// Components enabled before the world was added join at its first step or query.
void PhysicsWorld::AdoptLiveComponents() {
    if (_adopted) return;
    _adopted = true;
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>())
        if (rb->isActiveAndEnabled() && !rb->_world) AddBody(rb);
    for (Collider* c : FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled() && !c->_world) AddCollider(c);
}

// --- colliders -----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    assert(!c->_world && "collider registered twice");
    c->_world = this;
    c->_worldIndex = static_cast<int32_t>(_colliders.size());
    _colliders.push_back(c);
    PlaceCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider* c, bool report, bool freeing) {
    if (c->_world != this) return;
    DetachCollider(c, freeing);
    c->_needsPlace = false;
    const auto index = static_cast<size_t>(c->_worldIndex);
    _colliders[index] = _colliders.back();
    _colliders[index]->_worldIndex = static_cast<int32_t>(index);
    _colliders.pop_back();
    c->_world = nullptr;
    c->_worldIndex = -1;
    ++c->_epoch;
    EndPairsOf(c, report);
}

void PhysicsWorld::RebuildCollider(Collider* c) {
    DetachCollider(c);
    PlaceCollider(c);
}

// Builds the collider's shape for its Transform and puts it in the world: into the compound of
// a body on the same object, or as an object of its own.
void PhysicsWorld::PlaceCollider(Collider* c) {
    Transform* t = c->transform();
    c->_syncedMatrix = t->localToWorldMatrix();
    c->_syncedScale = glm::abs(t->lossyScale());
    c->_syncedLayer = c->layer();
    c->_shape = c->CreateShape(c->_syncedScale);
    if (!c->_shape) return;
    c->_shape->setUserPointer(static_cast<Component*>(c));
    if (Rigidbody* rb = LiveBodyOn(c)) {
        c->_body = rb;
        rb->_colliders.push_back(c);
        RebuildBody(rb);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c->_shape.get());
    object->setWorldTransform(ToBt(WorldCenterOf(c), c->ShapeRotation()));
    int flags = 0;
    int collisionFlags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->IsController()) {
        flags = kController;
        collisionFlags = btCollisionObject::CF_KINEMATIC_OBJECT;
        object->forceActivationState(DISABLE_DEACTIVATION);
    }
    if (c->_isTrigger) {
        flags |= kTrigger;
        collisionFlags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object->setCollisionFlags(collisionFlags);
    object->setUserPointer(static_cast<Component*>(c));
    object->setUserIndex(c->_syncedLayer);
    object->setUserIndex2(flags);
    _dynamics->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
    c->_object = std::move(object);
    if (!c->_isTrigger && !c->IsController()) {
        const WorldBox box = BoxOf(c->_object.get());
        WakeBodiesIn(box.min, box.max);  // a floor appearing under sleeping bodies
    }
}

// Takes the collider out of the world but keeps it registered (its pairs stay).
void PhysicsWorld::DetachCollider(Collider* c, bool freeing) {
    if (Rigidbody* rb = c->_body) {
        auto& list = rb->_colliders;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        c->_body = nullptr;
        if (!freeing) {
            RebuildBody(rb);
        } else {
            if (rb->_inWorld) _dynamics->removeRigidBody(rb->_rb.get());
            rb->_inWorld = false;
            rb->_compound->removeChildShape(c->_shape.get());
            rb->_needsRebuild = true;
        }
    } else if (c->_object) {
        const WorldBox box = BoxOf(c->_object.get());
        _dynamics->removeCollisionObject(c->_object.get());
        c->_object.reset();
        if (!c->_isTrigger && !c->IsController()) WakeBodiesIn(box.min, box.max);
    }
    c->_shape.reset();
}

Rigidbody* PhysicsWorld::LiveBodyOn(const Collider* c) const {
    if (c->_isTrigger || c->IsController()) return nullptr;
    Rigidbody* rb = c->gameObject()->GetComponent<Rigidbody>();
    return rb && rb->_world == this ? rb : nullptr;
}

// --- bodies --------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody* rb) {
    assert(!rb->_world && "rigidbody registered twice");
    rb->_world = this;
    rb->_worldIndex = static_cast<int32_t>(_bodies.size());
    _bodies.push_back(rb);
    rb->_compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(rb->_mass, nullptr, rb->_compound.get());
    rb->_rb = std::make_unique<btRigidBody>(info);
    rb->_rb->setUserPointer(static_cast<Component*>(rb));
    rb->_rb->setFlags(rb->_rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->_rb->setLinearVelocity(ToBt(rb->_velocity));
    rb->_rb->setAngularVelocity(ToBt(rb->_angularVelocityRad));
    // The solid colliders already standing on the object become the body's shape.
    for (const auto& component : rb->gameObject()->components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (!c || c->_world != this || c->_body || c->_isTrigger || c->IsController() || !c->_object)
            continue;
        _dynamics->removeCollisionObject(c->_object.get());
        c->_object.reset();
        c->_body = rb;
        rb->_colliders.push_back(c);
    }
    RebuildBody(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb, bool freeing) {
    if (rb->_world != this) return;
    btRigidBody* body = rb->_rb.get();
    WorldBox box{Vec3(0.f), Vec3(0.f)};
    if (rb->_inWorld) {
        box = BoxOf(body);
        _dynamics->removeRigidBody(body);
        rb->_inWorld = false;
    }
    rb->_velocity = ToVec3(body->getLinearVelocity());
    rb->_angularVelocityRad = ToVec3(body->getAngularVelocity());
    const auto index = static_cast<size_t>(rb->_worldIndex);
    _bodies[index] = _bodies.back();
    _bodies[index]->_worldIndex = static_cast<int32_t>(index);
    _bodies.pop_back();
    rb->_world = nullptr;
    rb->_worldIndex = -1;
    // Its colliders stay, as static ones.
    auto colliders = std::move(rb->_colliders);
    rb->_colliders.clear();
    while (rb->_compound->getNumChildShapes() > 0)
        rb->_compound->removeChildShapeByIndex(rb->_compound->getNumChildShapes() - 1);
    for (Collider* c : colliders) {
        c->_body = nullptr;
        if (freeing)
            c->_needsPlace = true;
        else
            PlaceCollider(c);
    }
    rb->_rb.reset();
    rb->_compound.reset();
    WakeBodiesIn(box.min, box.max);
}

// Remakes the compound from the body's colliders and puts the body back into the world with
// its mass and settings; a body with no shape stays out.
void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    btRigidBody* body = rb->_rb.get();
    if (rb->_inWorld) {
        _dynamics->removeRigidBody(body);
        rb->_inWorld = false;
    }
    btCompoundShape* compound = rb->_compound.get();
    while (compound->getNumChildShapes() > 0)
        compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    Transform* t = rb->transform();
    const Vec3 scale = glm::abs(t->lossyScale());
    rb->_syncedMatrix = t->localToWorldMatrix();
    rb->_syncedScale = scale;
    rb->_syncedLayer = rb->gameObject()->layer();
    for (Collider* c : rb->_colliders) {
        if (c->_syncedScale != scale || !c->_shape) {
            c->_syncedScale = scale;
            c->_shape = c->CreateShape(scale);
            if (c->_shape) c->_shape->setUserPointer(static_cast<Component*>(c));
        }
        if (!c->_shape) continue;
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->center() * scale)),
                                c->_shape.get());
    }
    compound->recalculateLocalAabb();
    body->setCollisionShape(compound);
    const btTransform pose = ToBt(t->position(), t->rotation());
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    ApplyBodySettings(rb);
    if (compound->getNumChildShapes() == 0) return;
    _dynamics->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rb->_inWorld = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* rb) {
    btRigidBody* body = rb->_rb.get();
    if (!body) return;
    const int baseFlags = body->getCollisionFlags() &
                          ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    int flags = kBody;
    if (rb->_isKinematic) {
        body->setMassProps(0.f, btVector3(0, 0, 0));  // marks it static: the flags below say kinematic
        body->setCollisionFlags(baseFlags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (rb->_compound->getNumChildShapes() > 0) rb->_compound->calculateLocalInertia(rb->_mass, inertia);
        body->setMassProps(rb->_mass, inertia);
        body->setCollisionFlags(baseFlags);
        body->setSleepingThresholds(rb->_sleepThreshold, rb->_sleepThreshold);
        body->forceActivationState(rb->_sleepThreshold > 0.f ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body->activate(true);
        flags |= kDynamic;
    }
    body->updateInertiaTensor();
    body->setGravity(rb->_useGravity && !rb->_isKinematic ? ToBt(_gravity) : btVector3(0, 0, 0));
    body->setDamping(Mathf::Clamp01(rb->_drag), Mathf::Clamp01(rb->_angularDrag));
    body->setUserIndex(rb->_syncedLayer);
    body->setUserIndex2(flags);
}

// --- the fixed step ------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    AdoptLiveComponents();
    SyncTransforms();
    ApplyBodyCommands();
    _dynamics->stepSimulation(dt, 0, dt);
    // Colliders below a body that just moved follow it before triggers look.
    if (WriteBackBodies())
        for (Collider* c : _colliders)
            if (!c->_body) SyncCollider(c);
    UpdateTriggerPairs();
}

void PhysicsWorld::SyncTransforms() {
    AdoptLiveComponents();
    for (Rigidbody* rb : _bodies) SyncBody(rb);
    for (Collider* c : _colliders)
        if (!c->_body) SyncCollider(c);
}

// A standalone collider takes its Transform's pose when the world matrix differs from the one
// it was placed with: one cached-matrix compare per collider when nothing moved.
void PhysicsWorld::SyncCollider(Collider* c) {
    if (c->_needsPlace) {
        c->_needsPlace = false;
        return RebuildCollider(c);
    }
    const int layer = c->gameObject()->layer();
    if (layer != c->_syncedLayer) {
        c->_syncedLayer = layer;
        if (c->_object) {
            c->_object->setUserIndex(layer);
            _dynamics->refreshBroadphaseProxy(c->_object.get());
        }
    }
    Transform* t = c->transform();
    const Mat4& m = t->localToWorldMatrix();
    if (m == c->_syncedMatrix) return;
    if (glm::abs(t->lossyScale()) != c->_syncedScale) return RebuildCollider(c);
    c->_syncedMatrix = m;
    btCollisionObject* o = c->_object.get();
    if (!o) return;
    const WorldBox before = BoxOf(o);
    o->setWorldTransform(ToBt(WorldCenterOf(c), c->ShapeRotation()));
    _dynamics->updateSingleAabb(o);
    if (c->_isTrigger || c->IsController()) return;
    const WorldBox after = BoxOf(o);
    // Bodies resting on a moved static collider, where it was or where it is now.
    WakeBodiesIn(glm::min(before.min, after.min), glm::max(before.max, after.max));
}

// A body whose Transform was moved by hand jumps there: a kinematic one carries what it
// pushes, a dynamic one keeps its velocity.
void PhysicsWorld::SyncBody(Rigidbody* rb) {
    if (rb->_needsRebuild) {
        rb->_needsRebuild = false;
        return RebuildBody(rb);
    }
    btRigidBody* body = rb->_rb.get();
    const int layer = rb->gameObject()->layer();
    if (layer != rb->_syncedLayer) {
        rb->_syncedLayer = layer;
        body->setUserIndex(layer);
        if (rb->_inWorld) _dynamics->refreshBroadphaseProxy(body);
    }
    Transform* t = rb->transform();
    const Mat4& m = t->localToWorldMatrix();
    if (m == rb->_syncedMatrix) return;
    if (glm::abs(t->lossyScale()) != rb->_syncedScale) return RebuildBody(rb);
    rb->_syncedMatrix = m;
    const btTransform pose = ToBt(t->position(), t->rotation());
    body->setWorldTransform(pose);
    if (!rb->_isKinematic) {
        body->setInterpolationWorldTransform(pose);
        body->activate(true);
    }
    if (rb->_inWorld) _dynamics->updateSingleAabb(body);
}

void PhysicsWorld::ApplyBodyCommands() {
    for (Rigidbody* rb : _bodies) {
        btRigidBody* body = rb->_rb.get();
        if (rb->_pendingForce != Vec3(0.f)) {
            if (!rb->_isKinematic && rb->_inWorld) {
                body->applyCentralForce(ToBt(rb->_pendingForce));
                body->activate(true);
            }
            rb->_pendingForce = Vec3(0.f);
        }
        if (!rb->_pendingPosition && !rb->_pendingRotation) continue;
        btTransform pose = body->getWorldTransform();
        if (rb->_pendingPosition) pose.setOrigin(ToBt(*rb->_pendingPosition));
        if (rb->_pendingRotation) pose.setRotation(ToBt(*rb->_pendingRotation));
        rb->_pendingPosition.reset();
        rb->_pendingRotation.reset();
        body->setWorldTransform(pose);
        if (!rb->_isKinematic) {
            body->setInterpolationWorldTransform(pose);
            body->activate(true);
        }
        if (rb->_inWorld) _dynamics->updateSingleAabb(body);
        rb->_writeBack = true;
    }
}

// Dynamic bodies that are awake (and bodies moved by MovePosition) write their pose to their
// Transforms. True when any Transform moved.
bool PhysicsWorld::WriteBackBodies() {
    bool moved = false;
    for (Rigidbody* rb : _bodies) {
        btRigidBody* body = rb->_rb.get();
        const bool write = rb->_writeBack || (rb->_inWorld && !rb->_isKinematic && body->isActive());
        rb->_writeBack = false;
        if (!write) continue;
        const btTransform& pose = body->getWorldTransform();
        Transform* t = rb->transform();
        t->SetPositionAndRotation(ToVec3(pose.getOrigin()), ToQuat(pose.getRotation()));
        rb->_syncedMatrix = t->localToWorldMatrix();
        moved = true;
    }
    return moved;
}

void PhysicsWorld::WakeBodiesIn(const Vec3& min, const Vec3& max) {
    if (_bodies.empty()) return;
    WakeCallback wake;
    _broadphase->aabbTest(ToBt(min), ToBt(max), wake);
}

// --- trigger pairs -------------------------------------------------------------------------

namespace {
// The nearest object up the hierarchy (itself included) that moves as one body.
const GameObject* BodyOwner(const Collider* c) {
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (go->GetComponent<Rigidbody>() || go->GetComponent<CharacterController>()) return go;
    }
    return nullptr;
}

bool OneBody(const Collider* a, const Collider* b) {
    if (a->gameObject() == b->gameObject()) return true;
    if (a->transform()->root() != b->transform()->root()) return false;  // the common, cheap answer
    const GameObject* owner = BodyOwner(a);
    return owner && owner == BodyOwner(b);
}

uint64_t PairKey(const Collider* a, const Collider* b) {
    return (uint64_t(uint32_t(a->GetInstanceID())) << 32) | uint32_t(b->GetInstanceID());
}

const char* HookName(int event) {
    static const char* const names[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    return names[event];
}
}  // namespace

void PhysicsWorld::UpdateTriggerPairs() {
    std::vector<TriggerPair> now;
    std::vector<Collider*> found;
    for (Collider* trigger : _colliders) {
        const btCollisionObject* self = trigger->_object.get();
        if (!trigger->_isTrigger || !self) continue;
        found.clear();
        const int layer = self->getUserIndex();
        CollectOverlaps(
            *_broadphase, static_cast<const btConvexShape*>(self->getCollisionShape()),
            self->getWorldTransform(), self,
            [&](const btCollisionObject* o) { return LayersCollide(layer, o->getUserIndex()); }, found);
        for (Collider* other : found) {
            if (other == trigger) continue;
            if (OneBody(trigger, other)) continue;
            const bool triggerFirst = trigger->GetInstanceID() < other->GetInstanceID();
            Collider* a = triggerFirst ? trigger : other;
            Collider* b = triggerFirst ? other : trigger;
            now.push_back({PairKey(a, b), a, b, false, false});
        }
    }
    auto byKey = [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; };
    std::sort(now.begin(), now.end(), byKey);
    now.erase(std::unique(now.begin(), now.end(),
                          [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
              now.end());

    // Merge with the previous step's pairs, in key order.
    std::vector<PendingEvent> events;
    events.reserve(now.size() + _pairs.size());
    auto eventFor = [](Event e, const TriggerPair& p) {
        return PendingEvent{e,           p.key,       Ref<Collider>(p.a), Ref<Collider>(p.b),
                            p.a->_epoch, p.b->_epoch, p.enteredA,         p.enteredB};
    };
    size_t i = 0;
    for (TriggerPair& pair : now) {
        for (; i < _pairs.size() && _pairs[i].key < pair.key; ++i)
            events.push_back(eventFor(Event::Exit, _pairs[i]));
        if (i < _pairs.size() && _pairs[i].key == pair.key) {
            pair.enteredA = _pairs[i].enteredA;
            pair.enteredB = _pairs[i++].enteredB;
        }
        events.push_back(eventFor(pair.enteredA && pair.enteredB ? Event::Stay : Event::Enter, pair));
    }
    for (; i < _pairs.size(); ++i) events.push_back(eventFor(Event::Exit, _pairs[i]));
    _pairs = std::move(now);
    if (!EngineQuitting()) Dispatch(events);
}

// Hooks may end pairs, disable colliders or add objects while this runs: an enter or stay is
// delivered only while its pair is still live, one component at a time.
void PhysicsWorld::Dispatch(const std::vector<PendingEvent>& events) {
    for (const PendingEvent& e : events) {
        if (e.event == Event::Exit) {  // the pair is gone already; whoever heard the enter hears this
            if (e.enteredA && e.a && e.b) Deliver(e.a.get(), e.b.get(), Event::Exit, nullptr);
            if (e.enteredB && e.a && e.b) Deliver(e.b.get(), e.a.get(), Event::Exit, nullptr);
            continue;
        }
        TriggerPair* pair = LivePair(e);
        if (!pair) continue;
        if (e.event == Event::Enter) pair->enteredA = true;
        Deliver(e.a.get(), e.b.get(), e.event, &e);
        if (!(pair = LivePair(e))) continue;
        if (e.event == Event::Enter) pair->enteredB = true;
        Deliver(e.b.get(), e.a.get(), e.event, &e);
    }
}

PhysicsWorld::TriggerPair* PhysicsWorld::LivePair(const PendingEvent& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b || a->_epoch != e.epochA || b->_epoch != e.epochB) return nullptr;
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), e.key,
                               [](const TriggerPair& p, uint64_t key) { return p.key < key; });
    if (it == _pairs.end() || it->key != e.key || it->a != a || it->b != b) return nullptr;
    return &*it;
}

void PhysicsWorld::Deliver(Collider* self, Collider* other, Event event, const PendingEvent* whileLive) {
    // By index: a hook may add components (destruction waits for the end of the frame).
    const auto& components = self->gameObject()->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsBehaviour() || !c->isActiveAndEnabled()) continue;
        if (whileLive && !LivePair(*whileLive)) return;
        try {
            switch (event) {
                case Event::Enter:
                    c->OnTriggerEnter(other);
                    break;
                case Event::Stay:
                    c->OnTriggerStay(other);
                    break;
                case Event::Exit:
                    c->OnTriggerExit(other);
                    break;
            }
        } catch (const std::exception& ex) {
            Log::Error(std::string(HookName(static_cast<int>(event))) + " of '" + c->name() +
                       "' threw: " + ex.what());
        }
    }
}

// A collider that stops taking part ends its pairs now, while both sides are still valid.
void PhysicsWorld::EndPairsOf(Collider* c, bool report) {
    std::vector<TriggerPair> ended;
    auto keep = std::remove_if(_pairs.begin(), _pairs.end(), [&](const TriggerPair& p) {
        if (p.a != c && p.b != c) return false;
        ended.push_back(p);
        return true;
    });
    _pairs.erase(keep, _pairs.end());
    if (!report || EngineQuitting()) return;
    const Ref<Collider> self(c);
    for (const TriggerPair& p : ended) {
        const bool selfIsA = p.a == c;
        const Ref<Collider> other(selfIsA ? p.b : p.a);
        if (other && self && (selfIsA ? p.enteredB : p.enteredA))
            Deliver(other.get(), c, Event::Exit, nullptr);
        if (!other || !self || !(selfIsA ? p.enteredA : p.enteredB)) continue;
        const GameObject* own = c->gameObject();
        if (own->activeInHierarchy() && !own->IsPendingDestroy())
            Deliver(c, other.get(), Event::Exit, nullptr);
    }
}

// --- queries -------------------------------------------------------------------------------

namespace {
struct QueryHit {
    float fraction;
    btVector3 normal;
    btVector3 point;  // sweeps only
    Collider* collider;
};

// What a ray and a sweep keep of Bullet's results: the nearest hit, or every hit.
struct HitFilter {
    uint32_t mask;
    bool triggers;
    bool all;
    std::vector<QueryHit> hits;

    bool Wants(const btBroadphaseProxy* proxy) const {
        return PassesMask(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    // Returns the closest fraction Bullet should keep searching below.
    btScalar Add(btScalar fraction, btScalar closest, const btCollisionObject* object,
                 const btCollisionWorld::LocalShapeInfo* shape, const btVector3& normalLocal,
                 bool normalInWorld, const btVector3& point, bool& taken) {
        taken = false;
        if (fraction <= 0.f) return closest;  // the query starts inside it
        if (!all && fraction >= closest) return closest;
        Collider* c = ColliderOf(object, shape ? shape->m_triangleIndex : -1);
        if (!c) return closest;
        const btVector3 n =
            normalInWorld ? normalLocal : object->getWorldTransform().getBasis() * normalLocal;
        const QueryHit hit{fraction, n, point, c};
        if (all) {
            hits.push_back(hit);
            return closest;  // stays 1: every object is reported
        }
        hits.assign(1, hit);
        taken = true;
        return fraction;
    }
};

struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(uint32_t mask, bool triggers, bool all) : filter{mask, triggers, all, {}} {
        m_flags |= kRayFlags;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Wants(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        bool taken = false;
        const btScalar closest =
            filter.Add(r.m_hitFraction, m_closestHitFraction, r.m_collisionObject, r.m_localShapeInfo,
                       r.m_hitNormalLocal, normalInWorldSpace, btVector3(0, 0, 0), taken);
        if (taken) {
            m_collisionObject = r.m_collisionObject;
            m_closestHitFraction = closest;
        }
        return closest;
    }

    HitFilter filter;
};

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(uint32_t mask, bool triggers, bool all) : filter{mask, triggers, all, {}} {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Wants(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        bool taken = false;
        const btScalar closest =
            filter.Add(r.m_hitFraction, m_closestHitFraction, r.m_hitCollisionObject, r.m_localShapeInfo,
                       r.m_hitNormalLocal, normalInWorldSpace, r.m_hitPointLocal, taken);
        if (taken) m_closestHitFraction = closest;
        return closest;
    }

    HitFilter filter;
};

// A usable ray: unit direction and a finite length; nothing for a zero direction.
bool PrepareRay(const Vec3& direction, float maxDistance, Vec3& unit, float& length) {
    const float l = glm::length(direction);
    if (!(l > 1e-6f) || !(maxDistance > 0.f)) return false;
    unit = direction / l;
    length = std::min(maxDistance, Physics::kMaxDistance);
    return true;
}

RaycastHit ToRaycastHit(const QueryHit& h, const Vec3& origin, const Vec3& unit, float length, bool sweep) {
    RaycastHit hit;
    hit.distance = h.fraction * length;
    hit.point = sweep ? ToVec3(h.point) : origin + unit * hit.distance;
    Vec3 n = ToVec3(h.normal);
    const float nl = glm::length(n);
    n = nl > 1e-6f ? n / nl : -unit;
    hit.normal = glm::dot(n, unit) > 0.f ? -n : n;
    hit.collider = Ref<Collider>(h.collider);
    return hit;
}

// Nearest hit per collider, nearest collider first.
std::vector<RaycastHit> SortHits(std::vector<QueryHit>& hits, const Vec3& origin, const Vec3& unit,
                                 float length, bool sweep) {
    std::sort(hits.begin(), hits.end(),
              [](const QueryHit& a, const QueryHit& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    std::vector<const Collider*> seen;
    for (const QueryHit& h : hits) {
        if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;
        seen.push_back(h.collider);
        out.push_back(ToRaycastHit(h, origin, unit, length, sweep));
    }
    return out;
}
}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                uint32_t layerMask, bool queryTriggers) {
    AdoptLiveComponents();
    Vec3 unit;
    float length;
    if (!PrepareRay(direction, maxDistance, unit, length)) return std::nullopt;
    RayCollector collector(layerMask, queryTriggers, false);
    _dynamics->rayTest(ToBt(origin), ToBt(origin + unit * length), collector);
    if (collector.filter.hits.empty()) return std::nullopt;
    return ToRaycastHit(collector.filter.hits.front(), origin, unit, length, false);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, bool queryTriggers) {
    AdoptLiveComponents();
    Vec3 unit;
    float length;
    if (!PrepareRay(direction, maxDistance, unit, length)) return {};
    RayCollector collector(layerMask, queryTriggers, true);
    _dynamics->rayTest(ToBt(origin), ToBt(origin + unit * length), collector);
    return SortHits(collector.filter.hits, origin, unit, length, false);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   bool queryTriggers) {
    AdoptLiveComponents();
    const btSphereShape sphere(std::max(radius, kMinQueryRadius));
    std::vector<Collider*> found;
    CollectOverlaps(
        *_broadphase, &sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), nullptr,
        [&](const btCollisionObject* o) { return PassesMask(o, layerMask, queryTriggers); }, found);
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, uint32_t layerMask,
                                                   bool queryTriggers) {
    AdoptLiveComponents();
    Vec3 unit;
    float length;
    if (!PrepareRay(direction, maxDistance, unit, length)) return std::nullopt;
    btSphereShape sphere(std::max(radius, kMinQueryRadius));
    SweepCollector collector(layerMask, queryTriggers, false);
    _dynamics->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                               btTransform(btQuaternion::getIdentity(), ToBt(origin + unit * length)),
                               collector);
    if (collector.filter.hits.empty()) return std::nullopt;
    return ToRaycastHit(collector.filter.hits.front(), origin, unit, length, true);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                    float maxDistance, uint32_t layerMask,
                                                    bool queryTriggers) {
    AdoptLiveComponents();
    Vec3 unit;
    float length;
    if (!PrepareRay(direction, maxDistance, unit, length)) return {};
    btSphereShape sphere(std::max(radius, kMinQueryRadius));
    SweepCollector collector(layerMask, queryTriggers, true);
    _dynamics->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                               btTransform(btQuaternion::getIdentity(), ToBt(origin + unit * length)),
                               collector);
    return SortHits(collector.filter.hits, origin, unit, length, true);
}

// --- controller support --------------------------------------------------------------------

namespace {
// What a controller collides with: solid colliders on layers its own collides with, outside
// its own hierarchy.
struct ControllerFilter {
    const PhysicsWorld& world;
    const btCollisionObject* self;
    const GameObject* owner;

    bool Accept(const btCollisionObject* o) const {
        if (o == self || (o->getUserIndex2() & kTrigger)) return false;
        if (!world.LayersCollide(self->getUserIndex(), o->getUserIndex())) return false;
        const GameObject* go = ObjectOf(o);
        return go != owner && !go->transform()->IsChildOf(owner->transform());
    }
};

struct ControllerSweep final : btCollisionWorld::ConvexResultCallback {
    ControllerSweep(const ControllerFilter& accept, const btVector3& moveDirection)
        : filter(accept), direction(moveDirection) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        n.normalize();
        // A surface the capsule moves along or away from does not stop it.
        if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = n;
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }

    ControllerFilter filter;
    btVector3 direction;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

struct ControllerRay final : btCollisionWorld::ClosestRayResultCallback {
    ControllerRay(const ControllerFilter& accept, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), filter(accept) {
        m_flags |= kRayFlags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    ControllerFilter filter;
};

struct ControllerContacts final : btCollisionWorld::ContactResultCallback {
    explicit ControllerContacts(const ControllerFilter& accept) : filter(accept) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() >= -1e-4f) return 0;
        // The normal is on the second object and points at the first.
        btVector3 n = cp.m_normalWorldOnB;
        if (w0->getCollisionObject() != filter.self) n = -n;
        found.push_back({ToVec3(n), -cp.getDistance()});
        return 0;
    }

    struct Found {
        Vec3 normal;
        float depth;
    };
    ControllerFilter filter;
    std::vector<Found> found;
};
}  // namespace

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::SweepController(const CharacterController& cc,
                                                                    const Vec3& from, const Vec3& to) const {
    const btCollisionObject* self = cc._object.get();
    const Vec3 delta = to - from;
    const float length = glm::length(delta);
    if (!self || length < 1e-7f) return std::nullopt;
    ControllerSweep sweep(ControllerFilter{*this, self, cc.gameObject()}, ToBt(delta / length));
    _dynamics->convexSweepTest(static_cast<const btConvexShape*>(cc._shape.get()),
                               btTransform(btQuaternion::getIdentity(), ToBt(from)),
                               btTransform(btQuaternion::getIdentity(), ToBt(to)), sweep);
    if (!sweep.hasHit()) return std::nullopt;
    return SweepHit{sweep.m_closestHitFraction, ToVec3(sweep.normal), ToVec3(sweep.point)};
}

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::ProbeDown(const CharacterController& cc,
                                                              const Vec3& origin, float length) const {
    const btCollisionObject* self = cc._object.get();
    if (!self) return std::nullopt;
    const btVector3 from = ToBt(origin), to = ToBt(origin - Vec3(0.f, length, 0.f));
    ControllerRay ray(ControllerFilter{*this, self, cc.gameObject()}, from, to);
    _dynamics->rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    return SweepHit{ray.m_closestHitFraction, glm::normalize(ToVec3(ray.m_hitNormalWorld)),
                    ToVec3(ray.m_hitPointWorld)};
}

std::vector<PhysicsWorld::Penetration> PhysicsWorld::ControllerPenetrations(const CharacterController& cc,
                                                                            const Vec3& at) {
    btCollisionObject* self = cc._object.get();
    if (!self) return {};
    self->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
    ControllerContacts contacts(ControllerFilter{*this, self, cc.gameObject()});
    _dynamics->contactTest(self, contacts);
    std::vector<Penetration> out;
    out.reserve(contacts.found.size());
    for (const auto& f : contacts.found) out.push_back({f.normal, f.depth});
    return out;
}

void PhysicsWorld::PlaceController(CharacterController& cc, const Vec3& capsuleCenter) {
    btCollisionObject* o = cc._object.get();
    if (!o) return;
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(capsuleCenter)));
    _dynamics->updateSingleAabb(o);
    cc._syncedMatrix = cc.transform()->localToWorldMatrix();
}

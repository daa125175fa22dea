/*
 * Mirrors the engine's Collider and Rigidbody components in a Bullet dynamics world and answers
 * ray, sweep and overlap queries on it. A collider becomes either a Bullet object of its own or a
 * child shape in the compound of the Rigidbody on the same GameObject. A fixed step pushes changed
 * Transforms into Bullet, applies queued body commands, simulates, writes body poses back and
 * updates the trigger pairs last. The synced matrix, scale and layer on each component tell what
 * changed since it was last placed. Layer and kind flags sit in the Bullet objects' user indices,
 * where the filters read them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletObjects.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerSweep.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerPairs.h"

// Sections: filters · construction · colliders · bodies · the fixed step · queries. The trigger
// pairs (TriggerPairs) and the controller's sweeps (ControllerSweep) have files of their own.

// --- filters -------------------------------------------------------------------------------

using namespace BulletObjects;

namespace {
// Stands in for a zero or negative radius, so the query sphere keeps a positive size.
constexpr float kMinQueryRadius = 1e-4f;
// The collider behind a hit: for a body, the compound child Bullet reports (index -1: unknown).
Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        const int n = compound->getNumChildShapes();
        if (n == 0) return nullptr;
        // The collider is taken from the child shape and not from the body's collider list: a
        // collider without a shape adds no child, so the two can be numbered differently. An
        // unknown index falls back to the first child.
        shape = compound->getChildShape(childIndex >= 0 && childIndex < n ? childIndex : 0);
    }
    return ColliderOfShape(shape);
}

bool SameHierarchy(const GameObject* a, const GameObject* b) {
    return a == b || a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

bool PassesMask(const btCollisionObject* o, uint32_t layerMask, bool queryTriggers) {
    // The default ray mask 0xfffffffb shifted right by 2 ends in a 0 bit, so layer 2 is refused.
    // The & 31 keeps the shift below the width of the mask.
    if (!((layerMask >> (o->getUserIndex() & 31)) & 1u)) return false;
    return queryTriggers || !(o->getUserIndex2() & kTrigger);
}

Vec3 WorldCenterOf(const Collider* c) { return c->transform()->TransformPoint(c->center()); }

// Decides which broadphase pairs the solver sees. Triggers are found by overlap tests after
// the step, and nothing needs solving between objects none of which is dynamic.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : _world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // With the flags of both objects joined, one trigger is enough to drop the pair and one
        // dynamic body is enough to keep it.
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
        // Static objects, kinematic bodies and controllers lack kDynamic and are left as they are.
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
}  // namespace

// --- construction --------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
    _collidesWith.fill(0xffffffffu);
    _pairFilter = std::make_unique<PairFilter>(*this);
    // Bullet stores raw pointers to these parts without owning them, so each is made before the
    // part that uses it and must outlive _dynamics.
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    // Set before any object is added, so that the very first pairs already pass through the
    // filter.
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_pairFilter.get());
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get());
    _dynamics->setGravity(ToBt(_gravity));
    _controllerSweep = std::make_unique<ControllerSweep>(*this, *_dynamics);
    _triggerPairs = std::make_unique<TriggerPairs>(*this);
}

// Colliders go first: each one leaves its body's list, so RemoveBody then finds no colliders to
// turn into static ones. TriggerPairs must still exist here, since RemoveCollider ends the pairs.
PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world keep their settings and forget their Bullet objects.
    while (!_colliders.empty()) RemoveCollider(_colliders.back(), Removal::Freeing);
    while (!_bodies.empty()) RemoveBody(_bodies.back(), Removal::Freeing);
}

int PhysicsWorld::triggerPairCount() const { return _triggerPairs->count(); }

PhysicsWorld* PhysicsWorld::Current() {
    return Engine::Exists() ? Engine::Get().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    _gravity = gravity;
    _dynamics->setGravity(ToBt(gravity));
    // Bodies ignore the world's own gravity (see AddBody), so the new value has to be given to
    // each one. ApplyBodySettings also wakes the dynamic ones, which lets sleeping bodies react to
    // the change.
    for (Rigidbody* rb : _bodies) ApplyBodySettings(rb);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31 (got " + std::to_string(layerA) + ", " +
                   std::to_string(layerB) + ")");
        return;
    }
    // An unchanged pair returns early and spares the refresh of every proxy.
    if (GetIgnoreLayerCollision(layerA, layerB) == ignore) return;
    const auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
    // Both rows change so the matrix stays symmetric: ignoring 3 and 5 clears bit 5 in row 3 and
    // bit 3 in row 5. LayersCollide reads just one row and relies on this.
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
    // Masking keeps the row index inside the array and the shift in range; a layer of 33 would
    // read as layer 1.
    return (_collidesWith[static_cast<size_t>(layerA & 31)] >> (layerB & 31)) & 1u;
}

void PhysicsWorld::RefreshAllProxies() {
    auto& objects = _dynamics->getCollisionObjectArray();
    // Bullet destroys and recreates the proxy, so its pairs are formed again through PairFilter
    // under the new matrix.
    for (int i = 0; i < objects.size(); ++i) _dynamics->refreshBroadphaseProxy(objects[i]);
}

// Components enabled before the world was added join at its first step or query.
void PhysicsWorld::AdoptLiveComponents() {
    if (_adopted) return;
    // Set once, so the scan over all objects is not repeated; components enabled later join
    // through their own OnEnable.
    _adopted = true;
    // Bodies come first, so a solid collider added below goes straight into its body's compound
    // instead of becoming a static object for a moment.
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>())
        if (rb->isActiveAndEnabled() && !rb->_world) AddBody(rb);
    for (Collider* c : FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled() && !c->_world) AddCollider(c);
}

// --- colliders -----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    assert(!c->_world && "collider registered twice");
    c->_world = this;
    // The slot in _colliders is remembered so that RemoveCollider needs no search.
    c->_worldIndex = static_cast<int32_t>(_colliders.size());
    _colliders.push_back(c);
    PlaceCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider* c, Removal removal) {
    // Also makes a second removal, or one for a collider of another world, do nothing.
    if (c->_world != this) return;
    DetachCollider(c, removal);
    c->_needsPlace = false;
    const auto index = static_cast<size_t>(c->_worldIndex);
    // The last entry fills the gap: removing slot 1 of 4 moves the collider from slot 3 to slot 1
    // and corrects its index. If c is the last one it overwrites itself, which is why its own
    // index is reset after this.
    _colliders[index] = _colliders.back();
    _colliders[index]->_worldIndex = static_cast<int32_t>(index);
    _colliders.pop_back();
    c->_world = nullptr;
    c->_worldIndex = -1;
    ++c->_epoch;
    _triggerPairs->EndPairsOf(
        c, removal == Removal::Live ? TriggerPairs::Ending::WithExit : TriggerPairs::Ending::Silently);
}

// Registration is untouched, so trigger pairs and the epoch survive a change of size or centre.
// Placing asks LiveBodyOn again, so a collider that has just become a trigger leaves its body's
// compound and gets its own object.
void PhysicsWorld::RebuildCollider(Collider* c) {
    DetachCollider(c, Removal::Live);
    PlaceCollider(c);
}

// Builds the collider's shape for its Transform and puts it in the world: into the compound of
// a body on the same object, or as an object of its own.
void PhysicsWorld::PlaceCollider(Collider* c) {
    Transform* t = c->transform();
    c->_syncedMatrix = t->localToWorldMatrix();
    // Mirrored scales are made positive: -2 gives the same shape size as 2. SyncCollider compares
    // against this absolute value.
    c->_syncedScale = glm::abs(t->lossyScale());
    c->_syncedLayer = c->layer();
    c->_shape = c->CreateShape(c->_syncedScale);
    // A collider without a shape stays registered with no Bullet object. Its synced values are
    // already stored, so a later change of scale tries CreateShape again.
    if (!c->_shape) return;
    // A void pointer loses its type, so colliders and bodies both store a Component*, and a reader
    // must cast back to exactly that type.
    c->_shape->setUserPointer(static_cast<Component*>(c));
    if (Rigidbody* rb = LiveBodyOn(c)) {
        c->_body = rb;
        rb->_colliders.push_back(c);
        // The new shape changes the box and inertia of the whole body, so the compound is remade,
        // not just extended.
        RebuildBody(rb);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c->_shape.get());
    object->setWorldTransform(ToBt(WorldCenterOf(c), c->ShapeRotation()));
    int flags = 0;
    int collisionFlags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->IsController()) {
        // A controller is moved by code, not by the solver, hence kinematic; it is also kept from
        // falling asleep.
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
    // Layer and flags must be set before addCollisionObject, because adding creates the proxy and
    // PairFilter reads them at once.
    object->setUserIndex(c->_syncedLayer);
    object->setUserIndex2(flags);
    // The default group with an all-accepting mask leaves the choice of pairs to PairFilter.
    _dynamics->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
    c->_object = std::move(object);
    if (!c->_isTrigger && !c->IsController()) {
        const WorldBox box = BoxOf(c->_object.get());
        WakeBodiesIn(box.min, box.max);  // a floor appearing under sleeping bodies
    }
}

// Takes the collider out of the world but keeps it registered (its pairs stay).
void PhysicsWorld::DetachCollider(Collider* c, Removal removal) {
    if (Rigidbody* rb = c->_body) {
        auto& list = rb->_colliders;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        c->_body = nullptr;
        if (removal == Removal::Live) {
            RebuildBody(rb);
        } else {
            // No rebuild while freeing, since RebuildBody reads the Transform and layer of an
            // object that is going away. The shape must still leave the compound now because it is
            // destroyed below; _needsRebuild has the next SyncBody put the body back together.
            if (rb->_inWorld) _dynamics->removeRigidBody(rb->_rb.get());
            rb->_inWorld = false;
            rb->_compound->removeChildShape(c->_shape.get());
            rb->_needsRebuild = true;
        }
    } else if (c->_object) {
        // The box is read while object and shape still exist; bodies sleeping against the collider
        // are woken after it has gone.
        const WorldBox box = BoxOf(c->_object.get());
        _dynamics->removeCollisionObject(c->_object.get());
        c->_object.reset();
        if (!c->_isTrigger && !c->IsController()) WakeBodiesIn(box.min, box.max);
    }
    // Freed last, once no compound or collision object points at it.
    c->_shape.reset();
}

Rigidbody* PhysicsWorld::LiveBodyOn(const Collider* c) const {
    // Triggers and controllers get their own object even next to a Rigidbody. For the rest,
    // GetComponent looks at the collider's own GameObject, so a solid collider on a child object
    // does not join the parent's body.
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
    // No motion state is passed: SyncBody and WriteBackBodies copy poses between Transform and
    // body instead.
    btRigidBody::btRigidBodyConstructionInfo info(rb->_mass, nullptr, rb->_compound.get());
    rb->_rb = std::make_unique<btRigidBody>(info);
    rb->_rb->setUserPointer(static_cast<Component*>(rb));
    // Without this flag addRigidBody would overwrite the body's gravity with the world's and undo
    // a cleared _useGravity.
    rb->_rb->setFlags(rb->_rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Velocities saved by RemoveBody come back here, so turning a body off and on again keeps its
    // motion.
    rb->_rb->setLinearVelocity(ToBt(rb->_velocity));
    rb->_rb->setAngularVelocity(ToBt(rb->_angularVelocityRad));
    // The solid colliders already standing on the object become the body's shape.
    for (const auto& component : rb->gameObject()->components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (!c || c->_world != this || c->_body || c->_isTrigger || c->IsController() || !c->_object)
            continue;
        // The static object goes but the shape stays alive, ready to be a child of the compound.
        _dynamics->removeCollisionObject(c->_object.get());
        c->_object.reset();
        c->_body = rb;
        rb->_colliders.push_back(c);
    }
    RebuildBody(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb, Removal removal) {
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
    // Cleared before the colliders are placed below: LiveBodyOn then no longer accepts this body,
    // and they become static objects instead of joining it again.
    rb->_world = nullptr;
    rb->_worldIndex = -1;
    // Its colliders stay, as static ones.
    auto colliders = std::move(rb->_colliders);
    rb->_colliders.clear();
    // The compound is emptied while the child shapes are still alive, because PlaceCollider
    // replaces and so destroys them.
    while (rb->_compound->getNumChildShapes() > 0)
        rb->_compound->removeChildShapeByIndex(rb->_compound->getNumChildShapes() - 1);
    for (Collider* c : colliders) {
        // On a Freeing removal the collider waits, without a Bullet object, for the next
        // SyncCollider; otherwise it is placed at once.
        c->_body = nullptr;
        if (removal == Removal::Freeing)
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
    // Bullet works out a body's proxy box and whether it is static when the body is added, so the
    // body leaves the world before its shape and mass change.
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
        // Shapes are reused unless the scale differs or none exists, so adding one collider does
        // not remake its neighbours.
        if (c->_syncedScale != scale || !c->_shape) {
            c->_syncedScale = scale;
            c->_shape = c->CreateShape(scale);
            if (c->_shape) c->_shape->setUserPointer(static_cast<Component*>(c));
        }
        if (!c->_shape) continue;
        // The compound itself is unscaled, so the offset is scaled here: a centre of (0, 1, 0) at
        // scale 2 puts the child at y = 2. Body and collider share a GameObject, so the child
        // needs no rotation of its own.
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->center() * scale)),
                                c->_shape.get());
    }
    compound->recalculateLocalAabb();
    body->setCollisionShape(compound);
    const btTransform pose = ToBt(t->position(), t->rotation());
    body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between its two poses; setting both
    // makes a rebuilt body appear in place without a push.
    body->setInterpolationWorldTransform(pose);
    ApplyBodySettings(rb);
    if (compound->getNumChildShapes() == 0) return;
    _dynamics->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rb->_inWorld = true;
}

// Copies the component's settings to the Bullet body, choosing between kinematic and dynamic.
// RebuildBody calls it after filling the compound, as the inertia depends on the child shapes, and
// before adding the body, as the flags and layer decide its pairs.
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
        // An empty compound has no extent to compute inertia from, so it stays zero; RebuildBody
        // keeps such a body out of the world.
        if (rb->_compound->getNumChildShapes() > 0) rb->_compound->calculateLocalInertia(rb->_mass, inertia);
        body->setMassProps(rb->_mass, inertia);
        body->setCollisionFlags(baseFlags);
        body->setSleepingThresholds(rb->_sleepThreshold, rb->_sleepThreshold);
        // A threshold of 0 means the body does not fall asleep. The state is forced because a
        // plain setActivationState cannot leave DISABLE_DEACTIVATION, which the body may still
        // carry from being kinematic.
        body->forceActivationState(rb->_sleepThreshold > 0.f ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        body->activate(true);
        flags |= kDynamic;
    }
    body->updateInertiaTensor();
    // Must follow setMassProps: Bullet turns the acceleration into a force with the mass it holds
    // at this moment.
    body->setGravity(rb->_useGravity && !rb->_isKinematic ? ToBt(_gravity) : btVector3(0, 0, 0));
    // Bullet damping is the share of velocity lost per second: 0.5 halves the speed each second,
    // and a drag of 3 is cut to 1.
    body->setDamping(Mathf::Clamp01(rb->_drag), Mathf::Clamp01(rb->_angularDrag));
    body->setUserIndex(rb->_syncedLayer);
    body->setUserIndex2(flags);
}

// --- the fixed step ------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    AdoptLiveComponents();
    SyncTransforms();
    ApplyBodyCommands();
    // With 0 substeps Bullet advances once by exactly dt and does no time-keeping or interpolation
    // of its own.
    _dynamics->stepSimulation(dt, 0, dt);
    // Colliders below a body that just moved follow it before triggers look.
    if (WriteBackBodies())
        for (Collider* c : _colliders)
            if (!c->_body) SyncCollider(c);
    _triggerPairs->Update(_colliders, *_broadphase);
}

void PhysicsWorld::SyncTransforms() {
    AdoptLiveComponents();
    // Colliders that belong to a body are left out of the second loop, since the body's pose
    // carries them. Rebuilds made during these loops do not change _bodies or _colliders, so
    // iterating stays valid.
    for (Rigidbody* rb : _bodies) SyncBody(rb);
    for (Collider* c : _colliders)
        if (!c->_body) SyncCollider(c);
}

// A standalone collider takes its Transform's pose when the world matrix differs from the one
// it was placed with: one cached-matrix compare per collider when nothing moved.
void PhysicsWorld::SyncCollider(Collider* c) {
    // Checked before the matrix compare, which would find nothing changed and leave the collider
    // without an object. The rebuild also takes up the current layer and scale.
    if (c->_needsPlace) {
        c->_needsPlace = false;
        return RebuildCollider(c);
    }
    const int layer = c->gameObject()->layer();
    if (layer != c->_syncedLayer) {
        c->_syncedLayer = layer;
        if (c->_object) {
            // The new layer goes in first, because the refreshed proxy is filtered by it.
            c->_object->setUserIndex(layer);
            _dynamics->refreshBroadphaseProxy(c->_object.get());
        }
    }
    Transform* t = c->transform();
    const Mat4& m = t->localToWorldMatrix();
    if (m == c->_syncedMatrix) return;
    // Scale is built into the shape, so a new scale needs a new shape, while a move or turn just
    // needs a new pose.
    if (glm::abs(t->lossyScale()) != c->_syncedScale) return RebuildCollider(c);
    c->_syncedMatrix = m;
    btCollisionObject* o = c->_object.get();
    if (!o) return;
    // Taken while the object still has its old pose. For a floor moved from y = 0 to y = 5 the
    // joined box spans both heights, so sleepers at either one wake.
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
    // Set when a collider was freed from this body. RebuildBody reads the pose, scale and layer
    // afresh, so nothing else is left to do here.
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
    // A kinematic body keeps its old interpolation pose, and Bullet turns the difference into
    // velocity: 0.1 m within a step of 0.02 s acts as 5 m/s on what it touches. For a dynamic body
    // both poses jump, so its velocity is left alone.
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
            // The force is cleared below even if it is not applied, so it cannot pile up while the
            // body is kinematic or out of the world.
            if (!rb->_isKinematic && rb->_inWorld) {
                body->applyCentralForce(ToBt(rb->_pendingForce));
                body->activate(true);
            }
            rb->_pendingForce = Vec3(0.f);
        }
        if (!rb->_pendingPosition && !rb->_pendingRotation) continue;
        // Starting from Bullet's pose lets a command for position alone keep the rotation, and the
        // other way round.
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
        // Makes WriteBackBodies copy the pose even for a kinematic or sleeping body, which it
        // would otherwise skip.
        rb->_writeBack = true;
    }
}

// Dynamic bodies that are awake (and bodies moved by MovePosition) write their pose to their
// Transforms. True when any Transform moved.
bool PhysicsWorld::WriteBackBodies() {
    bool moved = false;
    for (Rigidbody* rb : _bodies) {
        btRigidBody* body = rb->_rb.get();
        // A sleeping body has not moved, so its Transform is left alone and costs nothing here.
        const bool write = rb->_writeBack || (rb->_inWorld && !rb->_isKinematic && body->isActive());
        rb->_writeBack = false;
        if (!write) continue;
        const btTransform& pose = body->getWorldTransform();
        Transform* t = rb->transform();
        t->SetPositionAndRotation(ToVec3(pose.getOrigin()), ToQuat(pose.getRotation()));
        // Recorded so that the next SyncBody does not mistake this write for a move made by hand.
        // Skipping it would reset the body's pose and wake it each step.
        rb->_syncedMatrix = t->localToWorldMatrix();
        moved = true;
    }
    return moved;
}

void PhysicsWorld::WakeBodiesIn(const Vec3& min, const Vec3& max) {
    if (_bodies.empty()) return;
    WakeCallback wake;
    // Compares broadphase boxes, not exact shapes, so a body close to the region may wake without
    // touching it.
    _broadphase->aabbTest(ToBt(min), ToBt(max), wake);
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
    // `all` chooses the mode: false keeps the single nearest hit, true collects every hit for
    // SortHits to order.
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
        // A start inside a collider is ignored without shortening the query, so whatever lies
        // beyond can still be hit.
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
        // Replaces the earlier, farther hit, so nearest mode holds at most one entry.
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
    // Bullet leaves it to the callback to lower m_closestHitFraction. In `all` mode it stays at 1,
    // because a lower value would let Bullet skip farther objects.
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
    // Written as negated comparisons so that NaN fails them too and gives no ray.
    if (!(l > 1e-6f) || !(maxDistance > 0.f)) return false;
    unit = direction / l;
    // An Infinity of 1e30 becomes 10000 m, which keeps the end point finite. Hit fractions refer
    // to this cut length, not to the caller's distance.
    length = std::min(maxDistance, Physics::kMaxDistance);
    return true;
}

RaycastHit ToRaycastHit(const QueryHit& h, const Vec3& origin, const Vec3& unit, float length, bool sweep) {
    RaycastHit hit;
    // A fraction of 0.25 on a 40 m query is a distance of 10 m. For a sweep this is how far the
    // sphere's centre travelled.
    hit.distance = h.fraction * length;
    // A ray's hit lies on its line; a swept sphere may touch off to the side, so Bullet's contact
    // point is used.
    hit.point = sweep ? ToVec3(h.point) : origin + unit * hit.distance;
    Vec3 n = ToVec3(h.normal);
    const float nl = glm::length(n);
    // A normal too short to normalise is replaced by the reversed query direction. The next line
    // flips a normal pointing along the query, so the result faces back towards the origin.
    n = nl > 1e-6f ? n / nl : -unit;
    hit.normal = glm::dot(n, unit) > 0.f ? -n : n;
    hit.collider = Ref<Collider>(h.collider);
    return hit;
}

// Nearest hit per collider, nearest collider first.
std::vector<RaycastHit> SortHits(std::vector<QueryHit>& hits, const Vec3& origin, const Vec3& unit,
                                 float length, bool sweep) {
    // Sorting first means that the first entry seen for a collider is its nearest, and the loop
    // can drop the rest.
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
    // Zero directions and non-positive distances end here, before `unit` and `length` are read.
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
    // Shares the segment of Raycast but collects every hit, in whatever order Bullet finds them;
    // SortHits puts them in order.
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
    // Instance IDs give the creation order promised to callers and put repeats of a collider side
    // by side, which std::unique needs to remove them.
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
    // The sphere moves without turning, so both poses use the identity rotation, and the fraction
    // measures the path of its centre.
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
    // A body can report several child shapes, and each collider among them keeps its own nearest
    // hit.
    return SortHits(collector.filter.hits, origin, unit, length, true);
}

/*
 * Runs the character controller's collision tests on the Bullet world: a capsule sweep, a ray
 * down, a contact test and the placing of the capsule. Each test builds a ControllerFilter from
 * the controller's own Bullet object, and its callback rejects broadphase proxies through that
 * filter before exact testing. The capsule keeps an identity rotation throughout. Without a Bullet
 * object the tests give an empty result and Place does nothing.
 */
#include "engine/physics/ControllerSweep.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletObjects.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

using namespace BulletObjects;

namespace {
constexpr float kNoNormal = 1e-12f;  // squared length of a normal Bullet could not give
// Moving along a flat floor gives a cosine of 0, which is above -0.0001, so the floor is passed
// over; a wall met head-on gives -1 and stops the capsule.
constexpr float kGrazing = 1e-4f;    // metres (and cosines) within which a touch does not stop or push
constexpr float kNoMove = 1e-7f;     // metres; a shorter move sweeps nothing
}  // namespace

namespace {
// What a controller collides with: solid colliders on layers its own collides with, outside
// its own hierarchy.
struct ControllerFilter {
    const PhysicsWorld& world;
    const btCollisionObject* self;
    const GameObject* owner;

    bool Accept(const btCollisionObject* o) const {
        if (o == self || (o->getUserIndex2() & kTrigger)) return false;
        // PhysicsWorld keeps the layer in the user index and the kind flags in user index 2.
        if (!world.LayersCollide(self->getUserIndex(), o->getUserIndex())) return false;
        const GameObject* go = ObjectOf(o);
        return go != owner && !go->transform()->IsChildOf(owner->transform());
    }
};

struct CapsuleSweep final : btCollisionWorld::ConvexResultCallback {
    CapsuleSweep(const ControllerFilter& accept, const btVector3& moveDirection)
        : filter(accept), direction(moveDirection) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // Keeps the nearest hit that opposes the move. Returning the old m_closestHitFraction rejects
    // a hit without shortening the sweep, so obstacles farther on can still be found.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() < kNoNormal) return m_closestHitFraction;
        n.normalize();
        // A surface the capsule moves along or away from does not stop it.
        if (n.dot(direction) > -kGrazing) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = n;
        // Already in world space for a convex sweep, despite the name, so it needs no transform.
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
        // Bullet's distance is negative on overlap: -0.02 is stored as a depth of 0.02 m, while
        // -0.00005 counts as mere touching. One obstacle can add several entries, one per contact
        // point.
        if (cp.getDistance() >= -kGrazing) return 0;
        // The normal is on the second object and points at the first.
        btVector3 n = cp.m_normalWorldOnB;
        // Bullet may pass the pair in either order. With the controller second, the normal points
        // at the obstacle and has to be turned round to become the way out.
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

std::optional<ControllerSweep::Hit> ControllerSweep::Sweep(const CharacterController& cc, const Vec3& from,
                                                           const Vec3& to) const {
    const btCollisionObject* self = cc._object.get();
    const Vec3 delta = to - from;
    const float length = glm::length(delta);
    // The length check also keeps delta / length below from dividing by zero.
    if (!self || length < kNoMove) return std::nullopt;
    CapsuleSweep sweep(ControllerFilter{_world, self, cc.gameObject()}, ToBt(delta / length));
    // PlaceCollider creates _object only after _shape, so the shape exists here. The cast holds as
    // long as the controller's CreateShape returns a convex shape.
    _collision.convexSweepTest(static_cast<const btConvexShape*>(cc._shape.get()),
                               btTransform(btQuaternion::getIdentity(), ToBt(from)),
                               btTransform(btQuaternion::getIdentity(), ToBt(to)), sweep);
    if (!sweep.hasHit()) return std::nullopt;
    return Hit{sweep.m_closestHitFraction, ToVec3(sweep.normal), ToVec3(sweep.point)};
}

std::optional<ControllerSweep::Hit> ControllerSweep::ProbeDown(const CharacterController& cc,
                                                               const Vec3& origin, float length) const {
    const btCollisionObject* self = cc._object.get();
    if (!self) return std::nullopt;
    // The hit fraction counts along this segment: 0.5 with a length of 0.3 means ground 0.15 m
    // below the origin.
    const btVector3 from = ToBt(origin), to = ToBt(origin - Vec3(0.f, length, 0.f));
    ControllerRay ray(ControllerFilter{_world, self, cc.gameObject()}, from, to);
    _collision.rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    return Hit{ray.m_closestHitFraction, glm::normalize(ToVec3(ray.m_hitNormalWorld)),
               ToVec3(ray.m_hitPointWorld)};
}

std::vector<ControllerSweep::Penetration> ControllerSweep::Penetrations(const CharacterController& cc,
                                                                        const Vec3& at) const {
    btCollisionObject* self = cc._object.get();
    if (!self) return {};
    // contactTest takes the pose from the object itself, so the capsule is really moved and stays
    // at `at` afterwards. Its broadphase box is left for Place to update.
    self->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
    ControllerContacts contacts(ControllerFilter{_world, self, cc.gameObject()});
    _collision.contactTest(self, contacts);
    std::vector<Penetration> out;
    out.reserve(contacts.found.size());
    for (const auto& f : contacts.found) out.push_back({f.normal, f.depth});
    return out;
}

void ControllerSweep::Place(CharacterController& cc, const Vec3& capsuleCenter) const {
    btCollisionObject* o = cc._object.get();
    if (!o) return;
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(capsuleCenter)));
    _collision.updateSingleAabb(o);
    // Recording the current matrix makes the next SyncCollider see no change, so it leaves the
    // capsule where it was put. A Transform change made after this call counts as a new move.
    cc._syncedMatrix = cc.transform()->localToWorldMatrix();
}

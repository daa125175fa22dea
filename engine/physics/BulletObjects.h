#pragma once
// How the physics world tags its Bullet objects, and the overlap test that trigger pairs and
// overlap queries share. Private to engine/physics: included by its .cpp files only.
#include <btBulletCollisionCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace BulletObjects {

// Every Bullet object carries its layer in user index 1, these flags in user index 2, and the
// owning component (a Collider, or a Rigidbody for a body) as its user pointer. Every leaf
// shape carries its Collider, so a compound child names the collider it came from.
enum ObjectFlags : int { kTrigger = 1, kDynamic = 2, kBody = 4, kController = 8 };

// Rays use GJK: Bullet's default ray caster misses surfaces within about 1 cm of the origin.
// GJK sees shapes as collisions do, box corners rounded by the collision margin.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

inline Component* OwnerOf(const btCollisionObject* o) { return static_cast<Component*>(o->getUserPointer()); }
inline GameObject* ObjectOf(const btCollisionObject* o) { return OwnerOf(o)->gameObject(); }
inline Collider* ColliderOfShape(const btCollisionShape* s) {
    return static_cast<Collider*>(static_cast<Component*>(s->getUserPointer()));
}

inline bool EngineQuitting() { return Engine::Exists() && Engine::Get().isQuitting(); }

// Whether two convex shapes touch or overlap. GJK alone on the shapes' cores, margins added
// after: a yes or no needs no contact points and no depth (the costly part of a contact test).
inline bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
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

}  // namespace BulletObjects

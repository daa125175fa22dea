/*
 * Gives game code static access to physics: each call looks up the current PhysicsWorld and
 * forwards its arguments unchanged. The lookup goes through World(), which logs a missing world,
 * except in gravity(), which falls back to a default without logging. No state is kept here apart
 * from the generation last warned about.
 */
#include "engine/physics/Physics.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
const Vec3 kDefaultGravity{0.f, -9.81f, 0.f};

// The current world; a query without one logs once per engine and finds nothing.
PhysicsWorld* World(const char* query) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world) return world;
    // Shared by all callers: after a failed Raycast is logged, a failed SphereCast in the same
    // engine generation stays quiet.
    static int warnedGeneration = -1;
    if (warnedGeneration != Engine::generation()) {
        warnedGeneration = Engine::generation();
        Log::Error(
            std::string("Physics::") + query +
            ": there is no physics world; add one with engine.AddSystem(std::make_unique<PhysicsWorld>())");
    }
    return nullptr;
}
}  // namespace

Vec3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->gravity() : kDefaultGravity;
}

// Without a world the value is dropped, not kept for a world added later.
void Physics::SetGravity(const Vec3& gravity) {
    if (PhysicsWorld* world = World("SetGravity")) world->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = World("IgnoreLayerCollision"))
        world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = World("GetIgnoreLayerCollision");
    // False without a world, the same answer as for a pair that collides.
    return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           uint32_t layerMask, bool queryTriggers) {
    PhysicsWorld* world = World("Raycast");
    // An empty result means either a miss or no world; the log tells them apart.
    if (!world) return std::nullopt;
    return world->Raycast(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, bool queryTriggers) {
    PhysicsWorld* world = World("RaycastAll");
    if (!world) return {};
    return world->RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers);
}

// The pointers are raw, so a caller that keeps them must drop them before the colliders are
// destroyed.
std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              bool queryTriggers) {
    PhysicsWorld* world = World("OverlapSphere");
    if (!world) return {};
    return world->OverlapSphere(center, radius, layerMask, queryTriggers);
}

std::optional<RaycastHit> Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                              float maxDistance, uint32_t layerMask, bool queryTriggers) {
    PhysicsWorld* world = World("SphereCast");
    if (!world) return std::nullopt;
    return world->SphereCast(origin, radius, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance, uint32_t layerMask, bool queryTriggers) {
    PhysicsWorld* world = World("SphereCastAll");
    if (!world) return {};
    return world->SphereCastAll(origin, radius, direction, maxDistance, layerMask, queryTriggers);
}

// Pushes Transform changes into Bullet without simulating or updating trigger pairs, for a query
// that must see a move made since the last step.
void Physics::SyncTransforms() {
    if (PhysicsWorld* world = World("SyncTransforms")) world->SyncTransforms();
}

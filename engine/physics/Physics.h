#pragma once
// The physics vocabulary of game code: queries, gravity and the layer collision matrix of the
// current engine's PhysicsWorld. Without one, queries find nothing and log an error once.
// Queries see colliders as of the last fixed step (or SyncTransforms); they test exact shapes.
// A query starting inside a collider does not report that collider.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

class Collider;

class Physics {
public:
    static constexpr uint32_t kAllLayers = LayerMask::Everything;
    // Every layer but "Ignore Raycast" (2): what a ray hits unless told otherwise.
    static constexpr uint32_t kDefaultRaycastLayers = ~LayerMask::Bit(2);
    // Longest query, metres; longer distances (Infinity included) are cut to this.
    static constexpr float kMaxDistance = 10000.f;
    static constexpr float Infinity = 1e30f;

    static Vec3 gravity();  // m/s^2, (0, -9.81, 0) by default
    static void SetGravity(const Vec3& gravity);

    // Layer collision matrix: ignored pairs of layers neither collide nor report trigger
    // overlaps (queries go by their own masks). Symmetric; every pair collides at first.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Nearest hit along the ray; a zero direction finds nothing.
    static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                             float maxDistance = Infinity,
                                             uint32_t layerMask = kDefaultRaycastLayers,
                                             bool queryTriggers = true);
    // Every collider the ray crosses, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = Infinity,
                                              uint32_t layerMask = kDefaultRaycastLayers,
                                              bool queryTriggers = true);
    // Colliders overlapping the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                                uint32_t layerMask = kAllLayers, bool queryTriggers = true);
    // A sphere swept along the ray: the first collider it meets (not those it starts in).
    static std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                float maxDistance = Infinity,
                                                uint32_t layerMask = kDefaultRaycastLayers,
                                                bool queryTriggers = true);
    static std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                 float maxDistance = Infinity,
                                                 uint32_t layerMask = kDefaultRaycastLayers,
                                                 bool queryTriggers = true);
    // Brings every collider to its Transform now instead of at the next fixed step.
    static void SyncTransforms();
};

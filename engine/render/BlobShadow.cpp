/*
 * Turns a renderer's position into a shadow placement in one pass. The object's origin is the
 * default centre, the first ray hit outside the object's own hierarchy replaces it, and the height
 * above that hit sets spread and fade. An empty result means there is nothing to draw.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"

namespace {
bool IsWithin(const Transform* t, const Transform* root) {
    // Climbs from the hit through its parents, so a collider on a child object counts as the
    // object's own.
    for (; t; t = t->parent())
        if (t == root) return true;
    return false;
}
}  // namespace

std::optional<BlobShadowPlacement> BlobShadow::Place(const MeshRenderer& renderer) {
    if (renderer.blobShadowRadius() <= 0.f) return std::nullopt;
    const Transform* self = renderer.transform();
    const Vec3 origin = self->position();
    BlobShadowPlacement placement;
    placement.centre = origin;
    placement.radius = renderer.blobShadowRadius();
    float height = 0.f;
    if (Engine::Exists() && Engine::Get().GetSystem<PhysicsWorld>()) {
        const Vec3 start = origin + Vec3(0.f, kProbeLift, 0.f);
        for (const RaycastHit& hit : Physics::RaycastAll(start, Vector3::down, kProbeLift + kMaxDrop,
                                                         Physics::kDefaultRaycastLayers, false)) {
            if (IsWithin(hit.transform(), self)) continue;
            placement.centre = hit.point;
            placement.normal = hit.normal;
            // A surface the origin has sunk into counts as standing on it.
            height = std::max(0.f, origin.y - hit.point.y);
            break;
        }
    }
    if (height >= kFadeHeight) return std::nullopt;
    // height is in [0, 2.5) here, so rise stays below 1. At 1.25 m rise is 0.5: the radius grows
    // by 1.175 and a quarter of the renderer's alpha remains.
    const float rise = height / kFadeHeight;
    // Higher up, the shadow spreads a little and pales.
    placement.radius *= 1.f + 0.35f * rise;
    placement.alpha = (1.f - rise) * (1.f - rise) * renderer.alpha();
    if (placement.alpha <= 0.f) return std::nullopt;
    return placement;
}

#include "engine/camera/CameraCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

float CameraCollider::FirstObstacle(const Vec3& target, const Vec3& direction, float cameraDistance) const {
    const float start = std::max(0.f, minimumDistanceFromTarget);
    const float end = distanceLimit > 0.f ? std::min(distanceLimit, cameraDistance) : cameraDistance;
    if (end <= start) return -1.f;
    const Vec3 origin = target + direction * start;
    const float radius = std::max(0.f, cameraRadius);
    // Every hit in order, so that an ignored tag does not hide an obstacle behind it.
    const auto hits =
        radius > 0.f ? Physics::SphereCastAll(origin, radius, direction, end - start, collideAgainst, false)
                     : Physics::RaycastAll(origin, direction, end - start, collideAgainst, false);
    float nearest = -1.f;
    for (const RaycastHit& hit : hits) {
        Collider* c = hit.collider.get();
        if (!c || (!ignoreTag.empty() && c->CompareTag(ignoreTag))) continue;
        if (nearest < 0.f || hit.distance < nearest) nearest = hit.distance;
    }
    return nearest < 0.f ? -1.f : start + nearest;
}

void CameraCollider::PostPipelineStage(VirtualCamera& vcam, CameraStage stage, CameraState& state,
                                       float deltaTime) {
    if (stage != CameraStage::Aim) return;
    const Transform* targetTransform = vcam.LookAt() ? vcam.LookAt() : vcam.Follow();
    if (!targetTransform) {
        _correction = 0.f;
        return;
    }
    const Vec3 target = targetTransform->position();
    const Vec3 offset = state.position - target;
    const float distance = glm::length(offset);
    if (distance < 1e-4f) {
        _correction = 0.f;
        return;
    }
    const Vec3 direction = offset / distance;
    float wanted = 0.f;
    const float obstacle = FirstObstacle(target, direction, distance);
    if (obstacle >= 0.f) {
        // A sphere cast stops with the sphere's centre clear of the obstacle; a ray needs a margin.
        const float clear = cameraRadius > 0.f ? obstacle : obstacle - 0.01f;
        wanted = std::max(0.f, distance - std::max(clear, minimumDistanceFromTarget));
    }
    // Pull in at once; ease back out so the view does not snap when an obstacle slides away.
    if (wanted < _correction && damping > 0.f)
        wanted = _correction + (wanted - _correction) * (1.f - std::exp(-4.60517f * deltaTime / damping));
    _correction = wanted;
    state.position -= direction * _correction;
}

/*
 * Turns the radius and scale into a Bullet sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

void SphereCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.f);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    const float s = std::max({scale.x, scale.y, scale.z});
    // The lower bound keeps a zero radius from making an empty sphere.
    return std::make_unique<btSphereShape>(std::max(_radius * s, 1e-4f));
}

/*
 * Builds a Bullet convex hull from a list of local points, with the scale applied to each point.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

void MeshCollider::SetPoints(std::vector<Vec3> points) {
    _points = std::move(points);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) const {
    if (_points.size() < 4) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    // `false` skips the bounding box update per point; recalcLocalAabb does it once for all.
    for (const Vec3& p : _points) hull->addPoint(ToBt(p * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();  // drops inner points: fewer support-point checks per query
    hull->setMargin(0.01f);
    return hull;
}

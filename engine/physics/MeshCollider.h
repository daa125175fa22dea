#pragma once
// A convex collider: the convex hull of points given in the object's local space (metres,
// scaled by the object). Fewer than four points collide with nothing. Points inside the hull are
// allowed; the hull grows by a 1 cm collision margin.
#include <vector>

#include "engine/physics/Collider.h"

class MeshCollider final : public Collider {
public:
    const std::vector<Vec3>& points() const { return _points; }
    void SetPoints(std::vector<Vec3> points);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

private:
    std::vector<Vec3> _points;
};

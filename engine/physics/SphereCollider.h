#pragma once
// A sphere collider; the radius is scaled by the largest axis of the object's lossy scale.
#include "engine/physics/Collider.h"

class SphereCollider final : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);  // metres, > 0

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

private:
    float _radius = 0.5f;
};

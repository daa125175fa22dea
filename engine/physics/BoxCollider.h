#pragma once
// A box collider: full extents `size` (metres, scaled by the object), centred on center().
#include "engine/physics/Collider.h"

class BoxCollider final : public Collider {
public:
    const Vec3& size() const { return _size; }
    void SetSize(const Vec3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

private:
    Vec3 _size{1.f};
};

#pragma once
// A capsule collider along a local axis. `height` is the full length including both caps; a
// height below twice the radius gives a sphere. The radius scales with the larger of the two
// other axes, the height with the capsule's own axis.
#include <cstdint>

#include "engine/physics/Collider.h"

class CapsuleCollider final : public Collider {
public:
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

    float radius() const { return _radius; }
    void SetRadius(float radius);  // metres, > 0
    float height() const { return _height; }
    void SetHeight(float height);  // metres, >= 0
    Axis direction() const { return _direction; }
    void SetDirection(Axis axis);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.f;
    Axis _direction = Axis::Y;
};

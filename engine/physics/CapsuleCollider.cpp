/*
 * Clamps and stores the capsule's dimensions, then builds the Bullet capsule for the chosen axis
 * from them and the object's scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::max(height, 0.f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
    _direction = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    const int axis = static_cast<int>(_direction);
    const float along = scale[axis];
    // The axis number indexes scale, and the modulo wraps to the other two: Z (2) reads 0 and 1.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // Radius 0.5, height 2 along Y at scale (1, 2, 3) give r 1.5 and straight 1.
    const float r = std::max(_radius * across, 1e-4f);
    // Bullet measures the straight part only; a capsule shorter than its caps is a sphere.
    const float straight = std::max(_height * along - 2.f * r, 0.f);
    switch (_direction) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
        // Bullet's plain capsule already lies along Y.
        case Axis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(r, straight);
}

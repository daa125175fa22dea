#pragma once
// What a ray or sphere cast met. For a sphere cast, `point` is where the sphere touched and
// `distance` how far its centre travelled.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

struct RaycastHit {
    Vec3 point{0.f};       // world space
    Vec3 normal{0.f};      // unit, facing the ray
    float distance = 0.f;  // metres from the origin along the direction
    Ref<Collider> collider;

    Transform* transform() const { return collider ? collider->transform() : nullptr; }
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

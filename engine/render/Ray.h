#pragma once
// A half-line in world space: an origin and a unit direction (metres).
#include "engine/core/Math.h"

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

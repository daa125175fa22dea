#pragma once
// The six planes of a camera's view volume, to skip what it cannot see before any vertex is
// copied. Tests are conservative: a box is dropped only when it lies wholly outside one plane, so
// something seen is never dropped (a box near a corner of the volume may be kept without need).
#include "engine/core/Math.h"
#include "engine/render/Model.h"

class Camera;

class Frustum {
public:
    // From a matrix taking world space to OpenGL clip space (projection * view).
    explicit Frustum(const Mat4& worldToClip);
    static Frustum Of(const Camera& camera);

    bool Intersects(const Bounds& box) const;  // an empty box is never seen
    bool Contains(const Vec3& point) const;

private:
    Vec4 _planes[6];  // (normal, d) with the normal inwards: dot(normal, p) + d >= 0 inside
};

#include "engine/render/Frustum.h"

#include "engine/render/Camera.h"

Frustum::Frustum(const Mat4& m) {
    // A clip-space point is inside when -w <= x, y, z <= w; each inequality is a plane made of the
    // matrix's rows (glm stores columns: row i is m[0][i], m[1][i], ...).
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        _planes[axis * 2] = w + row(axis);
        _planes[axis * 2 + 1] = w - row(axis);
    }
    for (Vec4& p : _planes) {
        const float length = glm::length(Vec3(p));
        if (length > 0.f) p /= length;
    }
}

Frustum Frustum::Of(const Camera& camera) {
    return Frustum(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.empty) return false;
    for (const Vec4& p : _planes) {
        // The corner farthest along the plane's normal: if even it is outside, all are.
        const Vec3 far(p.x >= 0.f ? box.max.x : box.min.x, p.y >= 0.f ? box.max.y : box.min.y,
                       p.z >= 0.f ? box.max.z : box.min.z);
        if (glm::dot(Vec3(p), far) + p.w < 0.f) return false;
    }
    return true;
}

bool Frustum::Contains(const Vec3& point) const {
    for (const Vec4& p : _planes)
        if (glm::dot(Vec3(p), point) + p.w < 0.f) return false;
    return true;
}

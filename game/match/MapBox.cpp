/*
 * Does the geometry for oriented boxes, each stored as a centre, half extents and a rotation. The
 * three factories turn other descriptions into that form, and the tests work by moving points or
 * axes into a box's own frame, where it is axis-aligned. Rotations must be unit quaternions for
 * the distances to come out in metres.
 */
#include "game/match/MapBox.h"

#include <algorithm>
#include <array>
#include <cmath>

// The half-height offset is rotated too, so a tilted box still has its bottom face centred on
// `base`. With base y = 0 and height 2, the unturned centre is at y = 1.
MapBox MapBox::Standing(const Vec3& base, const Vec3& size, const Quat& rotation) {
    return {base + rotation * Vec3(0.f, size.y * 0.5f, 0.f), size * 0.5f, rotation};
}

MapBox MapBox::Hanging(const Vec3& top, const Vec3& size, const Quat& rotation) {
    return {top - rotation * Vec3(0.f, size.y * 0.5f, 0.f), size * 0.5f, rotation};
}

MapBox MapBox::Placed(const Vec3& localMin, const Vec3& localMax, const Vec3& position,
                      const Quat& rotation) {
    return {position + rotation * ((localMin + localMax) * 0.5f), (localMax - localMin) * 0.5f, rotation};
}

Vec3 MapBox::ToLocal(const Vec3& world) const { return glm::inverse(rotation) * (world - center); }

// The margin is added on every side, so a negative one makes the test stricter. Points exactly on
// a face count as inside.
bool MapBox::Contains(const Vec3& world, float margin) const {
    const Vec3 p = glm::abs(ToLocal(world));
    const Vec3 h = halfExtents + Vec3(margin);
    return p.x <= h.x && p.y <= h.y && p.z <= h.z;
}

std::optional<float> MapBox::TopAt(float x, float z) const {
    // Slab test of the ray straight down, in the box's own frame.
    constexpr float kHigh = 1.0e4f;
    // Rotation keeps the direction at unit length, so `enter` is in metres below kHigh. A box
    // whose top is at 1 gives enter = 9999 and a result of 1. A float near 10000 has steps of
    // about 1 mm, which limits the precision.
    const Vec3 origin = ToLocal(Vec3(x, kHigh, z));
    const Vec3 direction = glm::inverse(rotation) * Vec3(0.f, -1.f, 0.f);
    float enter = -1e30f, leave = 1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis], d = direction[axis], h = halfExtents[axis];
        // The line runs parallel to this pair of faces: it either misses the box or the pair sets
        // no limit. Dividing by d would blow up here.
        if (std::fabs(d) < 1e-7f) {
            if (o < -h || o > h) return std::nullopt;
            continue;
        }
        float t0 = (-h - o) / d, t1 = (h - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return kHigh - enter;
}

bool MapBox::Overlaps(const MapBox& other, float shrink) const {
    // Clamped at 0 so that a shrink larger than the box leaves a flat or point-like box, not
    // negative extents.
    const Vec3 ha = glm::max(halfExtents - Vec3(shrink), Vec3(0.f));
    const Vec3 hb = glm::max(other.halfExtents - Vec3(shrink), Vec3(0.f));
    const glm::mat3 a = glm::mat3_cast(rotation), b = glm::mat3_cast(other.rotation);
    const Vec3 t = other.center - center;
    // Separating axes: the three faces of each box and the nine edge cross products.
    std::array<Vec3, 15> axes;
    for (int i = 0; i < 3; ++i) {
        axes[static_cast<size_t>(i)] = a[i];
        axes[static_cast<size_t>(3 + i)] = b[i];
        for (int j = 0; j < 3; ++j) axes[static_cast<size_t>(6 + i * 3 + j)] = glm::cross(a[i], b[j]);
    }
    for (const Vec3& axis : axes) {
        if (glm::dot(axis, axis) < 1e-8f) continue;  // parallel edges
        const Vec3 n = glm::normalize(axis);
        float ra = 0.f, rb = 0.f;
        for (int i = 0; i < 3; ++i) {
            ra += ha[i] * std::fabs(glm::dot(a[i], n));
            rb += hb[i] * std::fabs(glm::dot(b[i], n));
        }
        // ra and rb are the boxes' half lengths along n. One axis where the centres are at least
        // ra + rb apart proves a gap, so a single hit is enough to answer false.
        if (std::fabs(glm::dot(t, n)) >= ra + rb) return false;
    }
    return true;
}

Vec3 MapBox::Min() const {
    const glm::mat3 r = glm::mat3_cast(rotation);
    Vec3 extent(0.f);
    // Each axis adds its reach in absolute terms. Half extents (2, 1, 0.5) turned 90 degrees about
    // Y reach (0.5, 1, 2).
    for (int i = 0; i < 3; ++i) extent += glm::abs(r[i]) * halfExtents[i];
    return center - extent;
}

// The bounds are symmetric about the centre: centre 3 and minimum 1 give 5.
Vec3 MapBox::Max() const { return center * 2.f - Min(); }

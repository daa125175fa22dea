#pragma once
// A solid box of a map in world space (metres): a floor, a wall segment, a block, a prop's
// footprint, a hide region. The map data checks its layout with these (does a prop stand on
// something, does a spawn stand inside a wall) and the builder turns them into colliders and
// navigation-mesh input, so both see the same shapes.
#include <optional>

#include "engine/core/Math.h"

struct MapBox {
    Vec3 center{0.f};
    Vec3 halfExtents{0.f};
    Quat rotation = Quaternion::identity;

    // A box standing on `base` (the centre of its bottom face), turned about that point.
    static MapBox Standing(const Vec3& base, const Vec3& size, const Quat& rotation);
    // A box whose top face is centred on `top` (a floor slab: `top` is where one walks).
    static MapBox Hanging(const Vec3& top, const Vec3& size, const Quat& rotation);
    // Local bounds (min, max) of something placed at `position` with `rotation`.
    static MapBox Placed(const Vec3& localMin, const Vec3& localMax, const Vec3& position,
                         const Quat& rotation);

    Vec3 ToLocal(const Vec3& world) const;
    bool Contains(const Vec3& world, float margin = 0.f) const;
    // The height where a vertical line through (x, z) enters the box from above; absent when
    // the line misses it. For a tilted box (a ramp) this is the slope's height there.
    std::optional<float> TopAt(float x, float z) const;
    // True when the boxes, each shrunk by `shrink` metres on every side, intersect (touching
    // faces do not count once shrink > 0).
    bool Overlaps(const MapBox& other, float shrink = 0.f) const;
    // The world axis-aligned bounds.
    Vec3 Min() const;
    Vec3 Max() const;
};

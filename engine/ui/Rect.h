#pragma once
// An axis-aligned rectangle: lower-left corner (x, y) and size, y up. Used for rect transforms
// (local units), canvas rectangles (canvas units, origin at the canvas's lower-left corner) and
// screen rectangles (pixels, origin at the lower-left corner of the window).
#include <algorithm>

#include "engine/core/Math.h"

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    static Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    // Edges count as inside, so a press on the border of a button reaches it.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // The overlap; an empty rectangle (zero size) when there is none.
    Rect Intersect(const Rect& o) const {
        const Vec2 lo = glm::max(min(), o.min());
        const Vec2 hi = glm::max(lo, glm::min(max(), o.max()));
        return MinMax(lo, hi);
    }
    bool operator==(const Rect&) const = default;
};

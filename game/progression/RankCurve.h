#pragma once
// A piecewise-linear curve through (x, y) keys, holding the end values outside the first and last
// key: the leaderboard's rank -> score curve and its inverse.
#include <vector>

#include "engine/core/Math.h"

class RankCurve {
public:
    RankCurve() = default;
    explicit RankCurve(std::vector<Vec2> keys);  // any order; sorted by x

    float Evaluate(float x) const;  // 0 for a curve without keys
    // The same keys with x and y swapped.
    RankCurve Inverse() const;
    const std::vector<Vec2>& keys() const { return _keys; }

private:
    std::vector<Vec2> _keys;
};

/*
 * Keeps the keys sorted by x so that one forward scan finds the segment to interpolate; Inverse
 * passes through the constructor to be sorted again.
 */
#include "game/progression/RankCurve.h"

#include <algorithm>

RankCurve::RankCurve(std::vector<Vec2> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
}

float RankCurve::Evaluate(float x) const {
    if (_keys.empty()) return 0.f;
    if (x <= _keys.front().x) return _keys.front().y;
    if (x >= _keys.back().x) return _keys.back().y;
    for (size_t i = 1; i < _keys.size(); ++i) {
        const Vec2& a = _keys[i - 1];
        const Vec2& b = _keys[i];
        if (x > b.x) continue;
        if (b.x == a.x) return b.y;
        // Between (1, 100) and (11, 50), x = 6 gives 100 - 50 * 5 / 10 = 75.
        return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return _keys.back().y;
}

RankCurve RankCurve::Inverse() const {
    std::vector<Vec2> swapped;
    swapped.reserve(_keys.size());
    for (const Vec2& k : _keys) swapped.emplace_back(k.y, k.x);
    return RankCurve(std::move(swapped));
}

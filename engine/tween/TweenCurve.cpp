/*
 * Evaluates an easing curve as cubic Hermite pieces between time-ordered keys. AddKey keeps the
 * order that Evaluate's binary search depends on, and the constructor and both presets insert
 * through it.
 */
#include "engine/tween/TweenCurve.h"

#include <algorithm>

TweenCurve::TweenCurve(std::initializer_list<Key> keys) {
    for (const Key& k : keys) AddKey(k);
}

TweenCurve TweenCurve::EaseInOut() { return TweenCurve{{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}}; }
TweenCurve TweenCurve::Linear() { return TweenCurve{{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}}; }

void TweenCurve::AddKey(Key key) {
    // upper_bound puts a key after those of equal time, so insertion order breaks ties.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    _keys.insert(at, key);
}

float TweenCurve::Evaluate(float t) const {
    if (_keys.empty()) return t;
    if (t <= _keys.front().time) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    const float s = (t - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, so span scales them to the segment. EaseInOut at t =
    // 0.25 gives 0.15625.
    return (2.f * s3 - 3.f * s2 + 1.f) * a.value + (s3 - 2.f * s2 + s) * span * a.outTangent +
           (-2.f * s3 + 3.f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

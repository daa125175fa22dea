#pragma once
// A designer-drawn easing curve: keys (time, value, tangents) joined by cubic Hermite
// segments, evaluated at t in [0, 1]. Before the first key and after the last the curve holds
// the end values. Use it with Tween::SetEase(curve); a curve with no keys is the identity.
#include <initializer_list>
#include <vector>

class TweenCurve {
public:
    struct Key {
        float time = 0.f;
        float value = 0.f;
        float inTangent = 0.f;   // slope arriving at the key
        float outTangent = 0.f;  // slope leaving the key
    };

    TweenCurve() = default;
    TweenCurve(std::initializer_list<Key> keys);

    // (0, 0) to (1, 1) with flat ends: the default custom curve of the UI.
    static TweenCurve EaseInOut();
    static TweenCurve Linear();  // (0, 0) to (1, 1), slope 1

    void AddKey(Key key);  // kept in time order
    const std::vector<Key>& keys() const { return _keys; }
    float Evaluate(float t) const;

private:
    std::vector<Key> _keys;
};

/*
 * Animates one value by reading its start once, storing the difference to the end, and writing
 * start plus a fraction of that difference. Startup must run before Distance and ApplyFraction,
 * which use what it stores.
 */
#include "engine/tween/ValueTween.h"

#include <cmath>

namespace {
// Interpolation happens in float space; an int tween shows whole numbers.
template <class T>
struct Space {
    using Type = T;
    static T From(Type v) { return v; }
    static double Length(const Type& v) { return glm::length(v); }
};
template <>
struct Space<float> {
    using Type = float;
    static float From(float v) { return v; }
    static double Length(float v) { return std::fabs(v); }
};
template <>
struct Space<int> {
    using Type = float;
    // Rounding happens only on output, so the error does not build up from step to step.
    static int From(float v) { return Mathf::RoundToInt(v); }
    static double Length(float v) { return std::fabs(v); }
};
}  // namespace

template <TweenValue T>
ValueTween<T>::ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end,
                          float durationOrSpeed, Object* bound)
    : TweenCore(durationOrSpeed), _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {
    _speed = durationOrSpeed;
    if (bound) {
        Bind(bound);
        target = Ref<Object>(bound);
        hasTarget = true;
    }
}

template <TweenValue T>
void ValueTween<T>::Startup() {
    _from = _getter ? _getter() : T{};
    // A relative tween treats _end as an offset: from 10 with _end 5 it ends at 15, so _change is
    // 5.
    const T end = relative ? static_cast<T>(_from + _end) : _end;
    _change = static_cast<T>(end - _from);
}

template <TweenValue T>
double ValueTween<T>::Distance() const {
    using S = typename Space<T>::Type;
    return Space<T>::Length(static_cast<S>(_change));
}

template <TweenValue T>
void ValueTween<T>::ApplyFraction(float eased, int64_t loop) {
    using S = typename Space<T>::Type;
    // Incremental loops continue from where the last one ended: with _change 10, loop 2 and eased
    // 0.5, k is 2.5 and the offset 25.
    const float k = eased + (loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f);
    const S value = static_cast<S>(_from) + static_cast<S>(_change) * k;
    if (_setter) _setter(Space<T>::From(value));
}

// The member bodies live here, so each type TweenValue admits needs its own instantiation.
template class ValueTween<float>;
template class ValueTween<int>;
template class ValueTween<Vec2>;
template class ValueTween<Vec3>;
template class ValueTween<Vec4>;

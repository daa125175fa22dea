/*
 * Tweens a rotation in one of two ways, chosen by ByAngles(). Startup reads the start rotation and
 * works out the whole change, either as Euler angles or as one axis and angle. Distance and
 * ApplyFraction use that result, so Startup must run first.
 */
#include "engine/tween/RotationTween.h"

#include <cmath>

RotationTween::RotationTween(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 endEuler,
                             float durationOrSpeed, RotateMode mode, Object* bound)
    : TweenCore(durationOrSpeed),
      _getter(std::move(getter)),
      _setter(std::move(setter)),
      _endEuler(endEuler),
      _mode(mode) {
    _speed = durationOrSpeed;
    if (bound) {
        Bind(bound);
        target = Ref<Object>(bound);
        hasTarget = true;
    }
}

void RotationTween::Startup() {
    _from = _getter ? _getter() : Quaternion::identity;
    if (ByAngles()) {
        _fromEuler = Quaternion::ToEuler(_from);
        _changeEuler = relative ? _endEuler : _endEuler - _fromEuler;
        return;
    }
    Quat delta = glm::inverse(_from) * Quaternion::Euler(_endEuler);
    // q and -q are the same rotation; a 270 degree turn has a negative w and becomes 90 degrees
    // the other way.
    if (delta.w < 0.f) delta = -delta;  // the short way round
    // Rounding can push w above 1, where acos gives NaN.
    const float w = std::fmin(1.f, delta.w);
    _angle = 2.f * std::acos(w);
    const Vec3 xyz(delta.x, delta.y, delta.z);
    const float s = glm::length(xyz);
    // A near-zero turn has no usable axis, so a fixed one avoids dividing by zero.
    _axis = s > 1e-6f ? xyz / s : Vec3(0.f, 1.f, 0.f);
}

double RotationTween::Distance() const {
    if (ByAngles()) return glm::length(_changeEuler);
    return static_cast<double>(_angle) * Mathf::Rad2Deg;
}

void RotationTween::ApplyFraction(float eased, int64_t loop) {
    // With incremental loops, loop 2 at eased 0.5 gives k = 2.5, two whole changes plus half of
    // the next.
    const float k = eased + (loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f);
    if (!_setter) return;
    if (ByAngles()) {
        // Kept as the original rotation followed by the change, so angles past 360 still turn.
        if (relative)
            _setter(_from * Quaternion::Euler(_changeEuler * k));
        else
            _setter(Quaternion::Euler(_fromEuler + _changeEuler * k));
        return;
    }
    _setter(_from * glm::angleAxis(_angle * k, _axis));
}

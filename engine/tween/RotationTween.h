#pragma once
// A rotation tween towards Euler angles (degrees), through a quaternion getter and setter.
// Fast takes the shortest way; FastBeyond360 and relative rotations tween the angles
// themselves, so a relative (0, 360, 0) is one whole turn. Distance (speed-based) is in degrees.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

class RotationTween final : public TweenCore {
public:
    RotationTween(std::function<Quat()> getter, std::function<void(Quat)> setter, Vec3 endEuler,
                  float durationOrSpeed, RotateMode mode, Object* bound);

protected:
    void Startup() override;
    double Distance() const override;
    void ApplyFraction(float eased, int64_t loop) override;

private:
    bool ByAngles() const { return relative || _mode == RotateMode::FastBeyond360; }

    std::function<Quat()> _getter;
    std::function<void(Quat)> _setter;
    Vec3 _endEuler;
    RotateMode _mode;
    Quat _from = Quaternion::identity;
    // Fast: the turn as an axis and an angle (radians); by angles: start and change in degrees.
    Vec3 _axis{0.f, 1.f, 0.f};
    float _angle = 0.f;
    Vec3 _fromEuler{0.f};
    Vec3 _changeEuler{0.f};
};

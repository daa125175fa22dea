#pragma once
// A tween of one value read and written through a getter and a setter: float, int (rounded,
// halves to even), Vec2, Vec3, Vec4/Color. The getter runs once, when the delay is over.
// The functions may touch a scene object only if the tween is bound to it (transform tweens)
// or targets it (SetTarget): then they are never called once it is destroyed.
#include <concepts>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> ||
    std::same_as<T, Vec3> || std::same_as<T, Vec4>;

template <TweenValue T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float durationOrSpeed,
               Object* bound = nullptr);

protected:
    void Startup() override;
    double Distance() const override;
    void ApplyFraction(float eased, int64_t loop) override;

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    T _from{};
    T _change{};
};

#pragma once
// Walks a character to random points of a rectangle and swings its limbs while it walks (the
// humanoid's ArmL/ArmR/LegL/LegR parts), so the map sandbox has life without navigation.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Transform;

class Wanderer : public Component {
public:
    Vec2 areaMin{-4.f, -4.f}, areaMax{4.f, 4.f};  // metres, x and z
    float speed = 1.6f;                           // metres per second

    void Start() override;
    void Update() override;

private:
    void PickTarget();
    Vec3 _target{0.f};
    float _phase = 0.f;
    float _rest = 0.f;  // seconds left standing still
    Transform* _limbs[4] = {nullptr, nullptr, nullptr, nullptr};
};

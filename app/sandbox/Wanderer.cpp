/*
 * Each frame takes one of three paths: count down a rest, begin a rest on arrival, or step towards
 * the target. Start must run first, as it finds the limbs and picks the first target.
 */
#include "app/sandbox/Wanderer.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Wanderer::Start() {
    const char* names[4] = {"ArmL", "ArmR", "LegL", "LegR"};
    for (int i = 0; i < 4; ++i) _limbs[i] = transform()->Find(names[i]);
    PickTarget();
}

void Wanderer::PickTarget() {
    _target = Vec3(Random::Range(areaMin.x, areaMax.x), 0.f, Random::Range(areaMin.y, areaMax.y));
}

void Wanderer::Update() {
    const float dt = Time::deltaTime();
    Vec3 p = transform()->position();
    Vec3 to = _target - p;
    // Height is ignored, so arrival is judged on the ground plane and walking keeps the object's
    // y.
    to.y = 0.f;
    float swing = 0.f;
    if (_rest > 0.f) {
        _rest -= dt;
    } else if (glm::length(to) < 0.2f) {
        _rest = Random::Range(0.5f, 2.f);
        PickTarget();
    } else {
        // The arrival test above guarantees a length of at least 0.2, so this never divides by
        // zero.
        const Vec3 dir = glm::normalize(to);
        transform()->SetPosition(p + dir * speed * dt);
        const Quat facing = Quaternion::LookRotation(dir);
        transform()->SetRotation(Quaternion::RotateTowards(transform()->rotation(), facing, 360.f * dt));
        _phase += dt * speed * 5.f;
        swing = std::sin(_phase) * 35.f;
    }
    // Arms swing against the legs on the same side.
    const float angles[4] = {-swing, swing, swing, -swing};
    for (int i = 0; i < 4; ++i)
        if (_limbs[i]) _limbs[i]->SetLocalEulerAngles(Vec3(angles[i], 0.f, 0.f));
}

#pragma once
// A particle effect a character plays at one of its points: a preset of assets/fx played where
// `at` stands (the owner's own transform when unset).
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Transform;

class EffectSlot {
public:
    std::string preset;  // name in assets/fx; empty plays nothing
    Ref<Transform> at;
    Vec3 offset{0.f};  // in `at`'s axes

    int playCount = 0;  // how often it was played (the tests read it)
    void Play();
};

#pragma once
// Turns its object about one local axis at a steady speed (a designer-placed spinner).
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"

class AutoRotate : public ZEBehaviour {
public:
    RotateAxis axis = RotateAxis::Z;
    float speed = 0.f;  // degrees per second of game time

    void Update() override;

private:
    float _newValue = 0.f;   // accumulated angle about `axis`, degrees
    Vec3 _otherAngles{0.f};  // the local Euler angles the turn keeps for the two other axes
    Quat _lastWritten{1.f, 0.f, 0.f, 0.f};
    bool _written = false;
};

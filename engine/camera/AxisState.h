#pragma once
// One axis of a free-look rig: a value that game code or a named input axis moves, kept in
// [minValue, maxValue] by wrapping (heading in degrees) or clamping (height in [0, 1]).
// Game code may write `value` directly at any time; the rig tidies it at its next update.
#include <string>

struct AxisState {
    float value = 0.f;
    float minValue = -180.f;
    float maxValue = 180.f;
    bool wrap = true;  // false: clamp
    // Read every camera update when not empty (Input::GetAxis); value += input * maxSpeed * dt.
    std::string inputAxisName;
    float maxSpeed = 300.f;  // value units per second at full input
    bool invertInput = false;

    // Wraps or clamps `value` into range. Wrapping keeps minValue and folds maxValue onto it.
    void Validate();
    // Reads the input axis (when named) and moves the value; returns whether input moved it.
    bool Update(float deltaTime);
};

// Brings an axis back to a centre after a while without input (free-look heading behind the
// target, height to the middle ring).
struct AxisRecentering {
    bool enabled = false;
    float waitTime = 1.f;         // seconds without input before it starts
    float recenteringTime = 2.f;  // seconds to get (99 %) there
};

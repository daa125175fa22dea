/*
 * Moves an axis by its named input, then brings it into range, which also tidies values game code
 * wrote directly.
 */
#include "engine/camera/AxisState.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

void AxisState::Validate() {
    if (!std::isfinite(value)) value = minValue;
    if (maxValue <= minValue) {
        value = minValue;
        return;
    }
    if (wrap) {
        const float range = maxValue - minValue;
        // Removes whole ranges; floor makes this work below minValue too. In [-180, 180), 190 is
        // 370 above the minimum, less 360 leaves 10, giving -170.
        value = minValue + (value - minValue) - std::floor((value - minValue) / range) * range;
        if (value >= maxValue) value = minValue;  // rounding at the top end
    } else {
        value = Mathf::Clamp(value, minValue, maxValue);
    }
}

bool AxisState::Update(float deltaTime) {
    bool moved = false;
    if (!inputAxisName.empty()) {
        float input = Input::GetAxis(inputAxisName);
        if (invertInput) input = -input;
        if (input != 0.f) {
            value += input * maxSpeed * deltaTime;
            moved = deltaTime != 0.f;
        }
    }
    Validate();
    return moved;
}

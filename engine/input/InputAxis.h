#pragma once
// How one named axis ("Horizontal") reads the keyboard and the gamepad. Virtual joysticks and
// scripts add their values by name through the input system; they need no binding.
#include <optional>
#include <string>

#include "engine/input/InputEvents.h"

struct InputAxis {
    std::string name;
    // Keys push the axis to -1 / +1; either key of a direction will do.
    KeyCode negative = KeyCode::None, positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None, altPositive = KeyCode::None;
    // A stick axis (up is +1 for the y axes) read through the stick's radial dead zone, or a trigger.
    std::optional<GamepadAxis> gamepadAxis;
    // The other axis of the same stick: the keyboard pair is kept inside the unit circle, as a
    // stick would be (W and D together give 0.71 each, not 1).
    std::string pairedWith;
};

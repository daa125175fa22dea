#pragma once
// Short haptic feedback of a named kind. The player's haptics are a connected gamepad's rumble
// motors: each kind is a rumble of its own strength and length. Without a gamepad, or with the
// vibration setting off (or no game manager to say it is on), nothing happens, quietly.
#include "engine/input/InputSystem.h"
#include "game/core/Enums.h"

class ZEVibrate {
public:
    static void Haptic(ZeHapticTypes type);
    // The rumble a kind maps to; all zero for None.
    static RumbleRequest Pattern(ZeHapticTypes type);
};

#pragma once
// The primary pointer as the screens read it: the mouse's left button, or the first finger on
// the screen. Idle clocks and "first touch" reactions use it.
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

class PrimaryPointer {
public:
    static bool Held() {
        if (Input::GetMouseButton(0)) return true;
        for (const Pointer& p : Input::pointers())
            if (p.isTouch() && p.held) return true;
        return false;
    }
    // Where it went down this frame, or nothing when it did not.
    static std::optional<Vec2> WentDown() {
        for (const Pointer& p : Input::pointers())
            if (p.down) return p.position;
        return std::nullopt;
    }
};

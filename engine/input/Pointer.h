#pragma once
// One finger on the screen or the mouse's left button, as the input system reports it for one
// frame. A press and release inside one frame shows once, with both `down` and `up`.
#include <cstdint>

#include "engine/core/Math.h"

struct Pointer {
    static constexpr int32_t kMouse = -1;

    int32_t id = kMouse;      // kMouse, or the finger's id for a touch
    Vec2 position{0.f};       // pixels of the render target, origin at the bottom-left, y up
    Vec2 delta{0.f};          // moved since the previous frame
    Vec2 pressPosition{0.f};  // where it went down
    bool down = false;        // went down this frame
    bool held = false;        // is down now (false in the frame it went up)
    bool up = false;          // went up this frame; the pointer is gone the frame after
    bool isTouch() const { return id != kMouse; }
};

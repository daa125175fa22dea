#pragma once
// Raw input as the window delivers it, queued for the input layer to read once per frame. The
// windowed driver pushes; headless runs and tests push scripted events the same way. Positions are
// pixels of the render target with the origin at the bottom-left. Each touch arrives once (never
// also as a mouse event); the mouse is pointer id -1, touches carry their finger id.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// Keys the game can ask for, independent of the window library.
enum class KeyCode : int32_t {
    None = 0,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0 = '0',
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space = ' ',
    Return = '\r',
    Escape = 27,
    Backspace = 8,
    Tab = '\t',
    Delete = 127,
    UpArrow = 256,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

enum class GamepadButton : int32_t {
    South = 0,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
enum class GamepadAxis : int32_t { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

struct InputEvent {
    enum class Kind : int32_t {
        PointerDown,
        PointerMove,
        PointerUp,  // pointerId, position
        KeyDown,
        KeyUp,  // key, repeat
        GamepadButtonDown,
        GamepadButtonUp,   // gamepad, button
        GamepadAxisMoved,  // gamepad, axis, value
        GamepadAdded,
        GamepadRemoved,  // gamepad
        TextInput,       // text (UTF-8)
    };
    Kind kind = Kind::PointerMove;
    int pointerId = -1;   // -1 = mouse (any button); touches: the finger's id
    int mouseButton = 0;  // 0 left, 1 right, 2 middle (mouse only)
    Vec2 position{0.f};   // pixels, bottom-left origin
    KeyCode key = KeyCode::None;
    bool repeat = false;  // a key held down repeating
    int gamepad = -1;     // instance id of the pad
    GamepadButton button = GamepadButton::South;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0.f;  // axes: [-1, 1] for sticks (y down is +1), [0, 1] for triggers
    std::string text;
};

class InputEvents {
public:
    static void Push(InputEvent event);
    // Events since the last Take, oldest first; the queue is left empty.
    static std::vector<InputEvent> Take();
    static const std::vector<InputEvent>& Pending();
    static void Clear();
};

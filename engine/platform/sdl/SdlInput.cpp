/*
 * Translates each SDL input event into at most one InputEvent and pushes it on the InputEvents
 * queue. Handle asks the window for its sizes, fills the event by type and queues it at the single
 * push at the end; early returns are for events that are swallowed on purpose. Pointer positions
 * end up in drawable pixels with y up, keys go through MapKey and gamepad axes through Axis. The
 * list of opened pads is shared: Handle adds and removes entries as devices come and go, Rumble
 * plays on the whole list, and the destructor closes what is left.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace {
// Maps an SDL key to the engine's code, or None for a key the engine has no use for, which Handle
// then drops.
KeyCode MapKey(SDL_Keycode key) {
    // Letters and digits are cast unchanged, so KeyCode must keep SDL's values for them, which are
    // the ASCII codes: SDLK_a is 97.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(key);
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(key);
    // SDL numbers F1 to F12 in one run, so the offset carries over: SDLK_F5 is SDLK_F1 + 4 and
    // becomes KeyCode::F1 + 4. KeyCode must keep its twelve in a row too.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        // The Android back button arrives as SDLK_AC_BACK and acts as Escape.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        default:
            return KeyCode::None;
    }
}

// Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, and the clamp
// brings it back to -1.
float Axis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.f, -1.f, 1.f); }
}  // namespace

// Pads unplugged earlier have already been closed and taken out by Handle, so none is closed
// twice.
SdlInput::~SdlInput() {
    for (SDL_GameController* pad : _pads) SDL_GameControllerClose(pad);
}

// Strengths outside 0 to 1 are clamped before scaling, since a float beyond the Uint16 range has
// no defined conversion: 0.5 gives 32767 and 2 gives 65535. The time is held to 0 to 10 seconds,
// so 2.5 gives 2500 ms and 60 gives 10000. A new call replaces the rumble still playing on a pad.
void SdlInput::Rumble(const RumbleRequest& rumble) {
    auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.f, 1.f) * 65535.f); };
    const auto ms = static_cast<Uint32>(std::clamp(rumble.seconds, 0.f, 10.f) * 1000.f);
    for (SDL_GameController* pad : _pads)
        SDL_GameControllerRumble(pad, motor(rumble.low), motor(rumble.high), ms);
}

// True means the event type belongs to input, even when nothing was queued for it (an unmapped
// key, a mouse event made from a touch, a pad that would not open). False leaves the event to the
// caller.
bool SdlInput::Handle(const SDL_Event& e) {
    int dw = 0, dh = 0, ww = 1, wh = 1;
    // Both sizes are read afresh for each event, so a resize or a move to a screen of another
    // density needs no bookkeeping here.
    _window.DrawableSize(dw, dh);
    _window.WindowSize(ww, wh);
    // Mouse positions come in window points; the engine reads drawable pixels, y up.
    auto toPixels = [&](float x, float y) {
        // With a 540x1170 window and a 1080x2340 drawable both scales are 2, so the point (100,
        // 200) becomes (200, 2340 - 400) = (200, 1940). The max keeps a window of zero size from
        // dividing by zero.
        const float sx = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
        const float sy = static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
        return Vec2(x * sx, static_cast<float>(dh) - y * sy);
    };
    InputEvent ev;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself is handled below
            ev.kind =
                e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
            // The engine's numbering differs from SDL's, where middle is 2 and right is 3: here
            // right is 1, middle 2 and left 0.
            ev.mouseButton = e.button.button == SDL_BUTTON_RIGHT    ? 1
                             : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : 0;
            ev.position = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports a dragging finger as mouse motion; queuing that as well would move
            // two pointers for one touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            ev.kind = InputEvent::Kind::PointerMove;
            ev.position = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            ev.kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                      : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                               : InputEvent::Kind::PointerMove;
            // SDL's finger id has 64 bits; keeping the low 31 makes it fit an int and never go
            // negative, for example 0x80000005 becomes 5.
            ev.pointerId = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            // Touch positions are fractions of the window, not points, so they scale straight to
            // the drawable and skip toPixels: (0.25, 0.25) on 1080x2340 gives (270, 1755).
            ev.position =
                Vec2(e.tfinger.x * static_cast<float>(dw), (1.f - e.tfinger.y) * static_cast<float>(dh));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ev.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            ev.key = MapKey(e.key.keysym.sym);
            // Repeats of a held key are queued like presses but marked, so the reader of the queue
            // can tell them apart.
            ev.repeat = e.key.repeat != 0;
            if (ev.key == KeyCode::None) return true;
            break;
        case SDL_TEXTINPUT:
            ev.kind = InputEvent::Kind::TextInput;
            ev.text = e.text.text;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, while the later button, axis and
            // removal events carry an instance id. The queued event therefore takes its id from
            // the opened pad, so all events of one pad agree.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                _pads.push_back(pad);
                ev.kind = InputEvent::Kind::GamepadAdded;
                ev.gamepad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                break;
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            ev.kind = InputEvent::Kind::GamepadRemoved;
            ev.gamepad = e.cdevice.which;
            // The pad is closed inside the predicate, just before its pointer leaves the list, so
            // neither Rumble nor the destructor can meet a closed pad. Here `which` is already the
            // instance id.
            std::erase_if(_pads, [&](SDL_GameController* pad) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which)
                    return false;
                SDL_GameControllerClose(pad);
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons past the d-pad (paddles, touchpad and the like) are dropped, so the cast
            // below only sees 0 to 14.
            if (e.cbutton.button > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return true;
            ev.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Kind::GamepadButtonDown
                                                         : InputEvent::Kind::GamepadButtonUp;
            ev.gamepad = e.cbutton.which;
            // SDL's order (A, B, X, Y, back, guide, start, sticks, shoulders, d-pad) is ours.
            ev.button = static_cast<GamepadButton>(e.cbutton.button);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Keeps the cast below within SDL's six axes, numbered 0 to 5.
            if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return true;
            ev.kind = InputEvent::Kind::GamepadAxisMoved;
            ev.gamepad = e.caxis.which;
            ev.axis = static_cast<GamepadAxis>(e.caxis.axis);
            // The two triggers come last in SDL's axis order and rest at 0, so they are held to 0
            // to 1, while sticks keep -1 to 1. A stick's y keeps SDL's sign, down being positive,
            // unlike pointer positions.
            ev.value = e.caxis.axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT ? std::max(0.f, Axis(e.caxis.value))
                                                                       : Axis(e.caxis.value);
            break;
        default:
            return false;
    }
    InputEvents::Push(std::move(ev));
    return true;
}

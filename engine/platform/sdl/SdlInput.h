#pragma once
// Turns SDL's input events into the engine's InputEvents (pixels with a bottom-left origin, each
// touch once, SDL-independent key codes) and keeps the opened gamepads.
#include <vector>

union SDL_Event;
struct _SDL_GameController;
struct RumbleRequest;
class SdlWindow;

class SdlInput {
public:
    explicit SdlInput(const SdlWindow& window) : _window(window) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // True when the event was an input event (and was queued).
    bool Handle(const SDL_Event& event);
    // Plays a rumble on every open gamepad that has motors (the others ignore it).
    void Rumble(const RumbleRequest& rumble);

private:
    const SdlWindow& _window;
    std::vector<_SDL_GameController*> _pads;
};

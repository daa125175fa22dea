#pragma once
// What the platform tells a running game besides its input: the window gained or lost the focus,
// the app went to the background or came back, the drawable was resized, the player asked to
// quit. The windowed driver turns window events into notices and MainLoop::Deliver hands them to
// the engine; a replay delivers recorded ones through the same call, so both take one path.
#include <cstdint>

struct PlatformNotice {
    enum class Kind : int32_t {
        Focus,   // on: the window has the focus again; off: it lost it (keys held are let go)
        Pause,   // on: the app went to the background or was minimised; off: it is back
        Resize,  // width x height: the drawable's new size in pixels
        Quit,    // the window was closed
    };
    Kind kind = Kind::Focus;
    bool on = false;
    int width = 0, height = 0;  // Resize only

    static PlatformNotice Focus(bool has) { return {Kind::Focus, has, 0, 0}; }
    static PlatformNotice Pause(bool paused) { return {Kind::Pause, paused, 0, 0}; }
    static PlatformNotice Resize(int w, int h) { return {Kind::Resize, false, w, h}; }
    static PlatformNotice Quit() { return {Kind::Quit, false, 0, 0}; }
};

#pragma once
// The player's main loop, one frame at a time: the SDL window with its GL context (or none on
// SDL's dummy driver), the GL renderer added to the engine, the audio device, window events
// turned into platform notices (MainLoop::Deliver), input events queued in InputEvents, rumble
// requests played on the gamepads, frames paced to Application::targetFrameRate() (60 when
// unset). RunWindowed is Open, Frame until it answers false, then Finish; tests drive Frame
// themselves, pushing SDL events in between.
//
// While minimised or in the background the game is paused: no frame is stepped until it is back,
// and the first frame after counts a normal frame's time, not the time away.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/MainLoop.h"
#include "engine/platform/TimelineFrame.h"

class Engine;
class GlRenderer;
class SdlInput;
class SdlWindow;

class PlayerLoop {
public:
    // Opens the window and installs the renderer and the audio device on `engine`; null with
    // `error` set when no window opens.
    static std::unique_ptr<PlayerLoop> Open(Engine& engine, const MainLoopSettings& settings,
                                            std::string& error);
    ~PlayerLoop();  // closes the window (Finish first for a clean end)
    PlayerLoop(const PlayerLoop&) = delete;
    PlayerLoop& operator=(const PlayerLoop&) = delete;

    // Polls the window's events, steps one frame, draws it and waits out the rest of its time;
    // false once the loop is over (a quit, the frame budget, the end of the timeline).
    bool Frame();
    // Notifies the quit, writes the screenshot, releases GL; the process exit code.
    int Finish();

    SdlWindow& window() { return *_window; }
    GlRenderer* renderer() { return _renderer; }  // null when nothing is drawn (no GL)
    uint64_t framesStepped() const { return _frame; }
    bool paused() const { return _minimised || _background; }

private:
    PlayerLoop(Engine& engine, const MainLoopSettings& settings);
    // Window and app events; false when the event was not one of them.
    bool HandleWindowEvent(const union SDL_Event& event);
    void Notice(const PlatformNotice& notice);
    float NextDelta();
    void PlayRumble();
    void Pace(uint64_t frameStart);

    Engine& _engine;
    MainLoopSettings _settings;
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<SdlInput> _input;
    GlRenderer* _renderer = nullptr;
    uint64_t _frames = 0;  // the budget; 0 = until quit
    uint64_t _frame = 0;   // frames stepped so far
    uint64_t _previous = 0;
    bool _minimised = false, _background = false, _resume = false;
    bool _done = false;
    int _exitCode = 0;
    std::vector<PlatformNotice> _notices;  // delivered since the last stepped frame
};

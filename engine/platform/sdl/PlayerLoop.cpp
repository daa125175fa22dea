/*
 * Runs the game in an SDL window. Open sets up window, renderer, audio and input; Frame then
 * drains the SDL events, takes live input or the next recorded frame, steps the engine, saves
 * pictures and swaps, and returns false once the run is over; Finish tells the engine and gives
 * the exit code. Window events become notices that reach the engine at once and also wait in
 * _notices, so that the next live frame can report them to onFrame. A paused Frame steps nothing
 * and does not advance _frame.
 */
#include "engine/platform/sdl/PlayerLoop.h"

#include <SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/sdl/WindowedDriver.h"
#include "engine/render/gl/GlRenderer.h"

namespace {
void OpenUrlWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::Warning(std::string("could not open ") + url + ": " + SDL_GetError());
}

double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// How long a paused loop waits for the next window event before looking again.
constexpr int kPausedWaitMs = 100;
}  // namespace

PlayerLoop::PlayerLoop(Engine& engine, const MainLoopSettings& settings)
    : _engine(engine), _settings(settings) {}

std::unique_ptr<PlayerLoop> PlayerLoop::Open(Engine& engine, const MainLoopSettings& settings,
                                             std::string& error) {
    // Touches arrive once, as touches: never again as synthetic mouse events (and back).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    WindowOptions options;
    options.title = settings.windowTitle;
    std::unique_ptr<PlayerLoop> loop(new PlayerLoop(engine, settings));
    loop->_window = SdlWindow::Open(options, error);
    if (!loop->_window) return nullptr;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    Application::SetHeadless(false);
    Application::SetUrlOpener(&OpenUrlWithSdl);
    int w = 0, h = 0;
    loop->_window->DrawableSize(w, h);
    // Sending the starting size as a notice sets the screen before the first step and puts the
    // size into the first live frame's notices, where a recorder sees it.
    loop->Notice(PlatformNotice::Resize(w, h));
    if (loop->_window->hasGl())
        loop->_renderer = engine.AddSystem(std::make_unique<GlRenderer>());
    else
        Log::Info("SDL's dummy video driver has no GL: the game runs in its window with nothing drawn");
    if (!InstallSdlAudio()) Log::Info("no audio device: the game plays silently");
    loop->_input = std::make_unique<SdlInput>(*loop->_window);

    ScreenCapture::SetDrawing(loop->_renderer != nullptr);
    const bool screenshot = !settings.screenshotPath.empty();
    // A replay with a screenshot shoots its last frame.
    const uint64_t shotFrames = settings.timeline ? settings.timeline->size() : kScreenshotFrames;
    // An explicit frame count wins. With frames 0 and a screenshot path, a timeline of 300 gives
    // 300; with no screenshot the result is 0, which sets no limit here.
    loop->_frames = settings.frames > 0 ? settings.frames : (screenshot ? shotFrames : 0);
    loop->_previous = SDL_GetPerformanceCounter();
    return loop;
}

PlayerLoop::~PlayerLoop() {
    // GL resources are released while the window still exists. The engine was handed the renderer,
    // so it must still be alive here unless Finish has already cleared _renderer.
    if (_renderer) _renderer->ReleaseGl();
    Application::SetUrlOpener(nullptr);
    // The input object was built on the window, so it goes first.
    _input.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _window.reset();
}

void PlayerLoop::Notice(const PlatformNotice& notice) {
    // Delivered now rather than with the next step, because a paused loop takes no step and the
    // game must still hear of the pause.
    MainLoop::Deliver(_engine, notice);
    // The music does not play on while the game is away.
    if (notice.kind == PlatformNotice::Kind::Pause)
        if (auto* audio = _engine.GetSystem<AudioSystem>()) audio->backend().SetPaused(notice.on);
    // A quit ends the loop before the next step: nothing to replay.
    if (notice.kind != PlatformNotice::Kind::Quit) _notices.push_back(notice);
}

// True means the event is used up; false lets Frame offer it to the input layer.
bool PlayerLoop::HandleWindowEvent(const SDL_Event& e) {
    // A replay plays the recorded notices; the live window only may end it.
    const bool live = _settings.timeline == nullptr;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Notice(PlatformNotice::Quit());
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            // A phone may kill a backgrounded app without another word: the pause is the save point.
            if (live && !_background) Notice(PlatformNotice::Pause(true));
            // Stays false in a replay, so going to the background neither sends a pause nor sets
            // _resume there.
            _background = live;
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            if (live && _background) Notice(PlatformNotice::Pause(false));
            if (_background) _resume = true;
            _background = false;
            return true;
        case SDL_WINDOWEVENT:
            if (!live) return true;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Notice(PlatformNotice::Focus(true));
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Notice(PlatformNotice::Focus(false));
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // In the background the game has already been told to pause, so minimising
                    // there sends no second notice; a restore there likewise sends no early
                    // resume.
                    if (!_minimised && !_background) Notice(PlatformNotice::Pause(true));
                    _minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (_minimised) {
                        if (!_background) Notice(PlatformNotice::Pause(false));
                        _resume = true;
                    }
                    _minimised = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int w = 0, h = 0;
                    _window->DrawableSize(w, h);
                    // A repeated event with an unchanged size is dropped, so it adds nothing to
                    // the recorded notices.
                    if (w > 0 && h > 0 && (w != Screen::nativeWidth() || h != Screen::nativeHeight()))
                        Notice(PlatformNotice::Resize(w, h));
                    break;
                }
                default:
                    break;
            }
            return true;
        default:
            return false;
    }
}

float PlayerLoop::NextDelta() {
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    const float target = 1.f / static_cast<float>(fps);
    const uint64_t now = SDL_GetPerformanceCounter();
    const double real = Seconds(now - _previous);
    // Moved on before the early returns below, so in all modes the next measurement starts here
    // and Frame can use it as the frame's start.
    _previous = now;
    if (!_settings.screenshotPath.empty()) return target;  // a repeatable picture
    if (_settings.fixedStep) return _settings.frameTime;
    // The first frame, and the first after a pause, count one frame: not the time away.
    if (_frame == 0 || _resume) {
        // Used up by one frame: at 60 fps, a ten second absence counts as about 0.017 s, and the
        // frame after it is measured again.
        _resume = false;
        return target;
    }
    return static_cast<float>(real);
}

void PlayerLoop::PlayRumble() {
    auto* input = _engine.GetSystem<InputSystem>();
    if (!input) return;
    for (const RumbleRequest& rumble : input->TakeRumbleRequests()) _input->Rumble(rumble);
}

void PlayerLoop::Pace(uint64_t frameStart) {
    if (_settings.fixedStep || !_settings.screenshotPath.empty()) return;
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    const double target = 1.0 / fps;
    // Sleep off what is left of the frame, then spin the last millisecond.
    const double spent = Seconds(SDL_GetPerformanceCounter() - frameStart);
    // At 60 fps with 5 ms spent, 11.67 ms are left: the cast gives 11, the sleep is 10 and the
    // loop below spins off the rest. The 0.002 margin keeps the cast value from reaching 0, where
    // subtracting 1 would wrap the unsigned number into a huge delay.
    if (spent + 0.002 < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0) - 1);
    while (Seconds(SDL_GetPerformanceCounter() - frameStart) < target) {
    }
}

bool PlayerLoop::Frame() {
    if (_done) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (HandleWindowEvent(e)) continue;
        if (_settings.timeline) continue;  // a replay's input is the recorded one
        _input->Handle(e);
    }
    // Tested before the pause, so a paused game can still be closed.
    if (_engine.quitRequested()) {
        _done = true;
        return false;
    }
    if (paused()) {
        // With a null pointer SDL leaves the event in the queue, so the next Frame polls it; the
        // wait just keeps a paused loop from spinning.
        if (!_settings.fixedStep) SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
        return true;
    }

    TimelineFrame frame;
    if (_settings.timeline) {
        if (_frame >= _settings.timeline->size()) {
            _done = true;
            return false;
        }
        frame = (*_settings.timeline)[_frame];
        // The result is dropped because the recorded delta is stepped; the call is needed to move
        // _previous on, which Pace measures from.
        NextDelta();
        MainLoop::Feed(_engine, frame);
    } else {
        frame.delta = NextDelta();
        // These were already delivered by Notice, so they are only reported here, not fed again.
        frame.notices = std::move(_notices);
        frame.events = InputEvents::Pending();
    }
    // A moved-from vector has no guaranteed content, and in a replay this drops the start-up size,
    // which is not part of the recording.
    _notices.clear();
    const uint64_t frameStart = _previous;
    if (_settings.onFrame) _settings.onFrame(frame);
    _engine.Step(frame.delta);
    ++_frame;
    PlayRumble();
    // Pictures the game asked for during this frame, of this frame.
    if (auto requests = ScreenCapture::TakeRequests(); !requests.empty() && _renderer) {
        int w = 0, h = 0;
        _window->DrawableSize(w, h);
        for (const auto& path : requests)
            if (!_renderer->SaveScreenshot(path, w, h)) ScreenCapture::CountFailure();
    }

    // The last frame: --frames reached, or the game asked to end in it (a match's result, the
    // end of an autoplay), which --screenshot shoots as well.
    const bool last = (_frames != 0 && _frame >= _frames) || _engine.quitRequested();
    // _frame has already been advanced, so with a limit of 1 the first step is also the last. A
    // failure here sets the exit code, while a failed picture the game asked for is just counted.
    if (last && !_settings.screenshotPath.empty()) {
        int w = 0, h = 0;
        _window->DrawableSize(w, h);
        if (!_renderer) {
            Log::Error(
                "no screenshot: SDL's dummy video driver draws nothing (use SDL_VIDEODRIVER=offscreen)");
            _exitCode = 1;
        } else if (!_renderer->SaveScreenshot(_settings.screenshotPath, w, h)) {
            _exitCode = 1;
        }
    }
    // The swap follows the pictures because GL leaves the back buffer undefined afterwards.
    _window->Swap();
    if (last) {
        _done = true;
        return false;
    }
    Pace(frameStart);
    return true;
}

int PlayerLoop::Finish() {
    _done = true;
    // Cleared before NotifyQuit, so code that runs on quit sees that no more pictures will be
    // drawn.
    ScreenCapture::SetDrawing(false);
    _engine.NotifyQuit();
    if (_renderer) {
        _renderer->ReleaseGl();
        // Keeps the destructor from releasing the GL resources a second time.
        _renderer = nullptr;
    }
    return _exitCode;
}

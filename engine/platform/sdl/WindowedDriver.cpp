#include "engine/platform/sdl/WindowedDriver.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GlRenderer.h"

namespace {
void OpenUrlWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::Warning(std::string("could not open ") + url + ": " + SDL_GetError());
}

void UpdateScreenSize(const SdlWindow& window) {
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    if (w > 0 && h > 0) Screen::SetNativeSize(w, h);
}

// Window and app events; false when the event was not one of them.
bool HandleWindowEvent(const SDL_Event& e, Engine& engine, const SdlWindow& window, bool& minimised) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            engine.RequestQuit();
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            // A phone may kill a backgrounded app without another word: the pause is the save point.
            engine.NotifyPause(true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.NotifyPause(false);
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine.NotifyFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!minimised) engine.NotifyPause(true);
                    minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (minimised) engine.NotifyPause(false);
                    minimised = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateScreenSize(window);
                    break;
                default:
                    break;
            }
            return true;
        default:
            return false;
    }
}

int RunWindowed(Engine& engine, const MainLoopSettings& settings) {
    // Touches arrive once, as touches: never again as synthetic mouse events (and back).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    WindowOptions options;
    options.title = settings.windowTitle;
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(options, error);
    if (!window) {
        std::fprintf(stderr, "hideseek: cannot open the game window: %s\n", error.c_str());
        return kNoDisplayExitCode;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    Application::SetHeadless(false);
    Application::SetUrlOpener(&OpenUrlWithSdl);
    UpdateScreenSize(*window);
    GlRenderer* renderer = engine.AddSystem(std::make_unique<GlRenderer>());
    if (!InstallSdlAudio()) Log::Info("no audio device: the game plays silently");
    SdlInput input(*window);

    const bool screenshot = !settings.screenshotPath.empty();
    const bool fixedStep = screenshot || settings.fixedStep;
    ScreenCapture::SetDrawing(true);
    const uint64_t frames = settings.frames > 0 ? settings.frames : (screenshot ? kScreenshotFrames : 0);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 previous = SDL_GetPerformanceCounter();
    bool minimised = false;
    int exitCode = 0;
    for (uint64_t frame = 0; frames == 0 || frame < frames; ++frame) {
        const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        const double target = 1.0 / fps;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!HandleWindowEvent(e, engine, *window, minimised)) input.Handle(e);
        if (engine.quitRequested()) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const double real = static_cast<double>(now - previous) / static_cast<double>(frequency);
        previous = now;
        engine.Step(fixedStep ? static_cast<float>(target) : static_cast<float>(frame == 0 ? target : real));
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        for (const auto& path : ScreenCapture::TakeRequests())
            if (!renderer->SaveScreenshot(path, w, h)) ScreenCapture::CountFailure();
        const bool last = frames != 0 && frame + 1 == frames;
        if (last && screenshot) {
            if (!renderer->SaveScreenshot(settings.screenshotPath, w, h)) exitCode = 1;
        }
        window->Swap();
        if (engine.quitRequested()) break;
        if (!fixedStep) {
            // Sleep off what is left of the frame, then spin the last millisecond.
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            if (spent + 0.002 < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0) - 1);
            while (static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency) <
                   target) {
            }
        }
    }
    engine.NotifyQuit();
    ScreenCapture::SetDrawing(false);
    renderer->ReleaseGl();
    Application::SetUrlOpener(nullptr);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    window.reset();
    return exitCode;
}
}  // namespace

void InstallWindowedDriver() { MainLoop::SetWindowedDriver(&RunWindowed); }

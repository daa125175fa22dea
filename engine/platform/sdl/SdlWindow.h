#pragma once
// The player's window with its OpenGL 3.3 core context (SDL2), high-DPI aware: the drawable may
// have more pixels than the window has points. Also used by the render benchmark.
#include <memory>
#include <string>

struct SDL_Window;

struct WindowOptions {
    std::string title = "hideseek";
    int width = 540;  // points; 9:19.5 portrait by default
    int height = 1170;
    bool resizable = true;
    // Multisampling (samples a pixel, 0 for none); falls back to none when the driver refuses.
    // None by default: the UI smooths its own edges, the world draws offscreen without it, and
    // 4 samples double a software rasteriser's frame.
    int samples = 0;
};

class SdlWindow {
public:
    // Initialises SDL video and opens the window; null with `error` set when there is no display
    // or no GL 3.3 core context. SDL's off-screen driver counts as no display unless it is asked
    // for (SDL_VIDEODRIVER=offscreen renders screenshots without any X server). SDL's dummy
    // driver, asked for by name, has no GL at all: the window opens without a context (hasGl()
    // false), so the whole player loop runs with nothing drawn (input tests on machines with no
    // display).
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return _window; }
    bool hasGl() const { return _context != nullptr; }
    void DrawableSize(int& width, int& height) const;  // pixels
    void WindowSize(int& width, int& height) const;    // points
    void Swap();                                       // nothing without GL

private:
    SdlWindow() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
};

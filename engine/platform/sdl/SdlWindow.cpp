/*
 * Opens the SDL window, with a GL context or without one on the dummy driver, and tears it down
 * again. Open starts SDL video, rejects an off-screen driver nobody asked for, then either makes a
 * plain window or goes through TryOpen, with a second try without multisampling. From then on a
 * null _context is the one sign that there is no GL, and the size, swap and teardown code branch
 * on it.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

namespace {
// Makes the window and its context together or leaves neither: on failure `window` is null again,
// so the caller can simply try once more with other settings.
bool TryOpen(const WindowOptions& options, int samples, SDL_Window*& window, SDL_GLContext& context) {
    // The attributes must be set before the window is created, because its pixel format is chosen
    // then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the see-through highlight
    // SDL keeps attributes between calls, so both multisampling values are written even for 0
    // samples; otherwise a retry would still ask for the count just refused.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // With no X or Wayland display SDL quietly falls back to its off-screen driver. That is no
    // window for a player: report no display, unless someone asked for it by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The environment variable is looked at before the hint, and the name must match in full:
    // "x11,dummy" does not count as asking for "dummy".
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked) asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcmp(asked, driver) == 0)) {
        error = std::string("no display (only SDL's ") + driver + " driver is available)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // The dummy driver has no GL, so the window is made without the OpenGL flag and _context stays
    // null.
    if (driver && SDL_strcmp(driver, "dummy") == 0) {
        Uint32 flags = options.resizable ? SDL_WINDOW_RESIZABLE : 0;
        w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
        if (!w->_window) {
            error = std::string("cannot open a window on SDL's dummy driver: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
        return w;
    }
    SDL_GLContext context = nullptr;
    // With 4 samples this tries 4, then 0. With 0 there is one try, as a second would ask for the
    // same thing.
    if (!TryOpen(options, options.samples, w->_window, context) &&
        (options.samples == 0 || !TryOpen(options, 0, w->_window, context))) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->_context = context;
    // The swap interval applies to the current context, so this comes first.
    SDL_GL_MakeCurrent(w->_window, context);
    SDL_GL_SetSwapInterval(0);  // the driver paces frames itself (30 or 60 per second)
    return w;
}

// The context goes before the window it was made for, and both before SDL video.
SdlWindow::~SdlWindow() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Without GL the drawable counts as the window's own size, so input positions are scaled by 1.
void SdlWindow::DrawableSize(int& width, int& height) const {
    if (_context)
        SDL_GL_GetDrawableSize(_window, &width, &height);
    else
        SDL_GetWindowSize(_window, &width, &height);
}
void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }
void SdlWindow::Swap() {
    if (_context) SDL_GL_SwapWindow(_window);
}

#include "bench/BenchWindow.h"

#include <SDL.h>

std::unique_ptr<SdlWindow> OpenBenchWindow(const WindowOptions& options, std::string& error) {
    // Never quit: SDL counts the subsystem's users, so each window's own quit leaves it running.
    static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)held;
    return SdlWindow::Open(options, error);
}

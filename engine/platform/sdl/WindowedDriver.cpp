/*
 * Runs the player loop from open to finish behind a plain function that MainLoop can call; a
 * failed open prints its reason to stderr and becomes kNoDisplayExitCode, which Finish never gets
 * to see.
 */
#include "engine/platform/sdl/WindowedDriver.h"

#include <cstdio>
#include <memory>

#include "engine/platform/MainLoop.h"
#include "engine/platform/sdl/PlayerLoop.h"

namespace {
int RunWindowed(Engine& engine, const MainLoopSettings& settings) {
    std::string error;
    std::unique_ptr<PlayerLoop> loop = PlayerLoop::Open(engine, settings, error);
    if (!loop) {
        std::fprintf(stderr, "hideseek: cannot open the game window: %s\n", error.c_str());
        return kNoDisplayExitCode;
    }
    while (loop->Frame()) {
    }
    return loop->Finish();
}
}  // namespace

void InstallWindowedDriver() { MainLoop::SetWindowedDriver(&RunWindowed); }

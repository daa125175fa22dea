#include "engine/platform/MainLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ScreenCapture.h"

namespace {
MainLoop::WindowedDriver& Driver() {
    static MainLoop::WindowedDriver driver;
    return driver;
}
}  // namespace

int MainLoop::RunHeadless(Engine& engine, const MainLoopSettings& settings) {
    for (uint64_t frame = 0; settings.frames == 0 || frame < settings.frames; ++frame) {
        engine.Step(settings.frameTime);
        ScreenCapture::TakeRequests();  // nothing is drawn here
        if (engine.quitRequested()) break;
    }
    engine.NotifyQuit();
    return 0;
}

void MainLoop::SetWindowedDriver(WindowedDriver driver) { Driver() = std::move(driver); }
bool MainLoop::HasWindowedDriver() { return static_cast<bool>(Driver()); }

int MainLoop::RunWindowed(Engine& engine, const MainLoopSettings& settings) {
    if (!Driver()) {
        Log::Error("this build has no window; run with --headless");
        return 1;
    }
    return Driver()(engine, settings);
}

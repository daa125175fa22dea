/*
 * Steps the engine frame by frame without a window, passes a windowed run on to the registered
 * driver, and turns platform notices into engine calls. A recorded frame goes through Feed, which
 * delivers its notices and queues its events before the engine steps by its delta. The driver is
 * shared by the whole process and must be set before RunWindowed, which otherwise returns 1.
 */
#include "engine/platform/MainLoop.h"
#include "engine/platform/ScreenCapture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"

namespace {
MainLoop::WindowedDriver& Driver() {
    // Built on first use, so a registration made during static initialisation still finds it
    // ready.
    static MainLoop::WindowedDriver driver;
    return driver;
}
}  // namespace

int MainLoop::RunHeadless(Engine& engine, const MainLoopSettings& settings) {
    const auto* timeline = settings.timeline;
    // The shorter limit wins: frames 3 with a timeline of 2 steps twice.
    for (uint64_t frame = 0; settings.frames == 0 || frame < settings.frames; ++frame) {
        TimelineFrame current;
        if (timeline) {
            if (frame >= timeline->size()) break;
            current = (*timeline)[frame];
            Feed(engine, current);
        } else {
            current.delta = settings.frameTime;
            if (settings.onFrame) current.events = InputEvents::Pending();
        }
        if (settings.onFrame) settings.onFrame(current);
        engine.Step(current.delta);
        ScreenCapture::TakeRequests();  // nothing is drawn here
        // Tested after the step, so a quit delivered by Feed still lets its own frame run.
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

void MainLoop::Deliver(Engine& engine, const PlatformNotice& notice) {
    switch (notice.kind) {
        case PlatformNotice::Kind::Focus:
            // The window will not report the releases of what was held when the focus went.
            if (!notice.on)
                if (auto* input = engine.GetSystem<InputSystem>()) input->ReleaseAll();
            engine.NotifyFocus(notice.on);
            break;
        case PlatformNotice::Kind::Pause:
            engine.NotifyPause(notice.on);
            break;
        case PlatformNotice::Kind::Resize:
            if (notice.width > 0 && notice.height > 0) Screen::SetNativeSize(notice.width, notice.height);
            break;
        case PlatformNotice::Kind::Quit:
            engine.RequestQuit();
            break;
    }
}

void MainLoop::Feed(Engine& engine, const TimelineFrame& frame) {
    // Notices go first: a lost focus releases held input before this frame's events are queued.
    for (const PlatformNotice& notice : frame.notices) Deliver(engine, notice);
    for (const InputEvent& event : frame.events) InputEvents::Push(event);
}

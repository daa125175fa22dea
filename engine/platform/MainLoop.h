#pragma once
// The two drivers of the engine's frames. Headless: a virtual clock, a fixed frame time, no
// window, GPU or audio device, so a run is repeatable and a minute of play takes milliseconds.
// Windowed: the player's SDL window (engine/platform/sdl/), plugged in by the executable.
// Either can play back a recorded timeline instead of live input, and either reports every
// frame it steps to `onFrame` (the recorder of --record).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/PlatformNotice.h"
#include "engine/platform/TimelineFrame.h"

class Engine;

struct MainLoopSettings {
    uint64_t frames = 0;           // stop after this many frames; 0 = until a quit request
    float frameTime = 1.f / 60.f;  // headless, and windowed with fixedStep: seconds per frame
    std::string windowTitle = "hideseek";
    std::string screenshotPath;  // windowed: PNG written after the last frame
    // Windowed: step frameTime every frame and never wait for the clock (screenshots, tests).
    bool fixedStep = false;
    // Frames to play instead of live input (a replay); the run ends after the last one. Not
    // owned; must outlive the run.
    const std::vector<TimelineFrame>* timeline = nullptr;
    // Called with each frame just before the engine steps it (the delta, notices and events
    // are final by then).
    std::function<void(const TimelineFrame&)> onFrame;
};

class MainLoop {
public:
    // Returns the process exit code.
    static int RunHeadless(Engine& engine, const MainLoopSettings& settings);

    // The player registers its windowed driver here; absent in tests and tools.
    using WindowedDriver = std::function<int(Engine&, const MainLoopSettings&)>;
    static void SetWindowedDriver(WindowedDriver driver);
    static bool HasWindowedDriver();
    static int RunWindowed(Engine& engine, const MainLoopSettings& settings);

    // Hands one platform notice to the engine: focus and pause go to the components (the game
    // saves there), a lost focus also lets go of every key and pointer, a resize sets the
    // screen's size, a quit asks the loop to stop.
    static void Deliver(Engine& engine, const PlatformNotice& notice);
    // One recorded frame, as the loops play it: its notices delivered, its events queued for
    // the input layer. The caller then steps the engine by frame.delta.
    static void Feed(Engine& engine, const TimelineFrame& frame);
};

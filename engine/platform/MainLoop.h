#pragma once
// The two drivers of the engine's frames. Headless: a virtual clock, a fixed frame time, no
// window, GPU or audio device, so a run is repeatable and a minute of play takes milliseconds.
// Windowed: the player's SDL window (engine/platform/sdl/), plugged in by the executable.
#include <cstdint>
#include <functional>
#include <string>

class Engine;

struct MainLoopSettings {
    uint64_t frames = 0;           // stop after this many frames; 0 = until a quit request
    float frameTime = 1.f / 60.f;  // headless: seconds per frame on the virtual clock
    std::string windowTitle = "hideseek";
    std::string screenshotPath;  // windowed: PNG written after the last frame
    // Windowed: every frame advances the clock by one frame at the target rate and the next
    // follows at once, as fast as it draws, so a run repeats exactly (the autoplay's shots).
    bool fixedStep = false;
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
};

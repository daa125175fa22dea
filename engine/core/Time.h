#pragma once
// Frame time as the game reads it. Game time is scaled by timeScale; real time is not.
// Inside FixedUpdate, deltaTime answers the fixed step (0.02 s).
#include <cstdint>

class Time {
public:
    static float deltaTime();          // seconds of game time this frame
    static float unscaledDeltaTime();  // seconds of real time this frame
    static float time();               // game seconds since start
    static double timeAsDouble();
    static float unscaledTime();          // real seconds since start, as of this frame
    static float realtimeSinceStartup();  // real seconds since start (virtual clock headless)
    static double realtimeAsDouble();
    static float fixedDeltaTime();  // 0.02
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // >= 0
    static int64_t frameCount();
    static bool inFixedTimeStep();

private:
    friend class Engine;
    struct State {
        double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1.f;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state();
};

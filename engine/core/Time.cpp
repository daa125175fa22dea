/*
 * Answers time queries from one shared State, which the engine can reach as a friend. During a
 * fixed step, time and deltaTime switch to the fixed clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

Time::State& Time::state() {
    static State s;
    return s;
}

float Time::deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
// Narrowed to float only on return: near 100000 seconds a float steps by about 0.008.
float Time::time() { return static_cast<float>(state().inFixedStep ? state().fixedTime : state().time); }
double Time::timeAsDouble() { return state().inFixedStep ? state().fixedTime : state().time; }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(state().realtime); }
double Time::realtimeAsDouble() { return state().realtime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::timeScale() { return state().timeScale; }
// Negative scales become 0, so game time can stop but not be set to run backwards.
void Time::SetTimeScale(float scale) { state().timeScale = std::max(0.f, scale); }
int64_t Time::frameCount() { return state().frameCount; }
bool Time::inFixedTimeStep() { return state().inFixedStep; }

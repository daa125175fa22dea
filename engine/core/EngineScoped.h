#pragma once
// Process-wide values that belong to one engine's run: the UI theme and style, the render
// settings, the UI draw list, the effect presets, the input event queue. Each holder registers
// how to reset itself the first time it is used; the engine runs every reset when it is
// destroyed, so nothing one engine set is seen by the next (tests pass in any order).
//
// Use from a function-static holder:
//     static UiTheme theme;
//     static const bool scoped = EngineScoped::ResetAtEngineEnd([] { theme = UiTheme{}; });
#include <functional>

namespace EngineScoped {
// Runs `reset` at the end of every engine from now on (the main thread only). Answers true, so
// it can initialise a function-static flag and register once.
bool ResetAtEngineEnd(std::function<void()> reset);
// Every registered reset, in order of registration; the engine's destructor calls it.
void ResetAll();
}  // namespace EngineScoped

/*
 * Keeps a process-wide list of reset callbacks that is never emptied, so each ResetAll runs them
 * again in registration order.
 */
#include "engine/core/EngineScoped.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool EngineScoped::ResetAtEngineEnd(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void EngineScoped::ResetAll() {
    for (const auto& reset : Resets()) reset();
}

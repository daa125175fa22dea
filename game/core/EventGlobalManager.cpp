/*
 * Hands out group slot numbers, finds the live hub without creating one, and runs the routine that
 * raises the one-second tick.
 */
#include "game/core/EventGlobalManager.h"

#include <atomic>

#include "game/core/CoreEvents.h"
#include "game/core/Yielders.h"

size_t EventGroupBase::NextGroupId() {
    // Numbers follow the order of first use, starting at 0.
    static std::atomic<size_t> next{0};
    return next++;
}

EventGlobalManager* EventGlobalManager::Existing() {
    if (applicationIsQuitting()) return nullptr;
    return FindFirstObjectOfType<EventGlobalManager>(true);
}

void EventGlobalManager::Start() { StartRoutine(EverySecondTick()); }

Routine EventGlobalManager::EverySecondTick() {
    while (true) {
        Get<CoreEvents>().OnEverySecondTick.Dispatch();
        co_await Yielders::Get(1.f);
    }
}

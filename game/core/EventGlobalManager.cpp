#include "game/core/EventGlobalManager.h"

#include "game/core/Yielders.h"

EventGlobalManager* EventGlobalManager::Existing() {
    if (applicationIsQuitting()) return nullptr;
    return FindFirstObjectOfType<EventGlobalManager>(true);
}

void EventGlobalManager::Start() { StartRoutine(EverySecondTick()); }

Routine EventGlobalManager::EverySecondTick() {
    while (true) {
        OnEverySecondTick.Dispatch();
        co_await Yielders::Get(1.f);
    }
}

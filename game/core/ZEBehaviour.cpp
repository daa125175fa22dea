/*
 * Fills the cached references on first use and looks them up again whenever the held one tests
 * empty.
 */
#include "game/core/ZEBehaviour.h"

#include "game/core/EventGlobalManager.h"

Transform* ZEBehaviour::CachedTrans() const {
    if (!_privateTrans) _privateTrans = transform();
    return _privateTrans.get();
}

EventGlobalManager* ZEBehaviour::Evm() const {
    if (!_eventGlobalManager) _eventGlobalManager = Singleton<EventGlobalManager>::Instance();
    return _eventGlobalManager.get();
}

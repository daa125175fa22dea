#pragma once
// Base of the game's components: cached access to the component's own transform and to the
// three global managers everything talks to. After the first read an accessor costs a
// presence test and a field read; a cached object that was destroyed is looked up again.
#include <concepts>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

class GameManager;
class EventGlobalManager;
class ConfigManager;

class ZEBehaviour : public Component {
public:
    Transform* CachedTrans() const;
    // The managers, made on first use (Singleton<T>::Instance); absent once the application
    // is quitting, so calls made during shutdown test the result first.
    EventGlobalManager* Evm() const;
    // Gm and Cfg are templates only so that this header compiles without GameManager.h and
    // ConfigManager.h: write Gm() / Cfg() as usual, in a file that includes the manager's
    // header (which it needs anyway to use the result).
    template <class Manager = GameManager>
    Manager* Gm() const;
    template <class Manager = ConfigManager>
    Manager* Cfg() const;

private:
    mutable Ref<ConfigManager> _cfg;
    mutable Ref<GameManager> _gameManager;
    mutable Ref<EventGlobalManager> _eventGlobalManager;
    mutable Ref<Transform> _privateTrans;
};

template <class Manager>
Manager* ZEBehaviour::Gm() const {
    static_assert(std::same_as<Manager, GameManager>,
                  "Gm() answers the GameManager; call it without arguments");
    if (!_gameManager) _gameManager = Singleton<Manager>::Instance();
    return _gameManager.get();
}

template <class Manager>
Manager* ZEBehaviour::Cfg() const {
    static_assert(std::same_as<Manager, ConfigManager>,
                  "Cfg() answers the ConfigManager; call it without arguments");
    if (!_cfg) _cfg = Singleton<Manager>::Instance();
    return _cfg.get();
}

#pragma once
// The game's event hub: one relay per game-wide event, raised by game logic and listened to by
// screens, widgets and characters, plus the one-second tick that drives countdown labels.
// Reached through ZEBehaviour::Evm() or EventGlobalManager::Instance(); listeners removing
// themselves (on disable or destroy) reach it through Existing(), which never makes one.
#include <string>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/core/Enums.h"
#include "game/core/Relay.h"
#include "game/core/Singleton.h"

class IProp;

class EventGlobalManager : public Singleton<EventGlobalManager> {
public:
    Relay<> OnChangeName;       // after the new name is stored in the saved record
    Relay<> OnFinishLoadScene;  // a scene finished loading, before its completion runs
    Relay<> OnGameInited;       // end of the game manager's creation
    Relay<> OnStartLoadScene;   // at every scene load request
    Relay<> OnUpdateSetting;    // graphics or sound settings changed
    Relay<> OnSaveFailed;       // a save point could not write the record; again only after a good save
    Relay<bool> OnMoneyChange;  // true after a credit or a spend, false after a refused spend
    Relay<> OnEverySecondTick;  // once per second of game time, from the hub's first frame
    Relay<> OnPlayerStartMove;
    Relay<> OnPlayerStopMove;
    Relay<float> OnStartScanningProp;  // scan duration, seconds
    Relay<> OnStopScanningProp;
    Relay<IProp*> OnPlayerFoundHider;  // the hider just found
    Relay<> OnPlayerHunterWin;
    Relay<> OnStarCollected;
    Relay<std::string> OnBotFoundHider;  // the found hider's display name
    Relay<Vec3> OnCollectKey;            // world position
    Relay<> OnSkinUpdate;
    Relay<> OnHunterSkinUpdate;
    Relay<Skin> OnSkinPreview;  // the skin to show
    Relay<> OnOpenShop;
    Relay<> OnCloseShop;

    // The live hub, or null when it is gone or the engine is shutting down. Never makes one:
    // a new hub has none of the listeners a leaving object would remove.
    static EventGlobalManager* Existing();

    void Start() override;  // starts the tick

private:
    // Dispatches OnEverySecondTick, then waits a second of game time, for as long as the hub
    // lives; the first tick falls on the hub's first frame.
    Routine EverySecondTick();
};

#pragma once
// The game's life on the event hub: start-up, scene loads, settings, saves and the clock.
#include "game/core/EventGlobalManager.h"

struct CoreEvents : EventGroup<CoreEvents> {
    Relay<> OnGameInited;       // end of the game manager's creation
    Relay<> OnStartLoadScene;   // at every scene load request
    Relay<> OnFinishLoadScene;  // a scene finished loading, before its completion runs
    Relay<> OnUpdateSetting;    // graphics or sound settings changed
    Relay<> OnSaveFailed;       // a save point could not write the record; again only after a good save
    Relay<> OnEverySecondTick;  // once per second of game time, from the hub's first frame
};

#pragma once
// What the player's character does, as the screens follow it.
#include "game/core/EventGlobalManager.h"

class IProp;

struct CharacterEvents : EventGroup<CharacterEvents> {
    Relay<> OnPlayerStartMove;
    Relay<> OnPlayerStopMove;
    Relay<> OnStarCollected;
    Relay<float> OnStartScanningProp;  // scan duration, seconds
    Relay<> OnStopScanningProp;
    Relay<IProp*> OnPlayerFoundHider;  // the hider just found
};

#pragma once
// The match's outcomes.
#include "game/core/EventGlobalManager.h"

struct MatchEvents : EventGroup<MatchEvents> {
    Relay<> OnPlayerHunterWin;
};

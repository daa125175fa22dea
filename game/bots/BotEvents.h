#pragma once
// What the bots do that the screens report.
#include <string>

#include "game/core/EventGlobalManager.h"

struct BotEvents : EventGroup<BotEvents> {
    Relay<std::string> OnBotFoundHider;  // the found hider's display name
};

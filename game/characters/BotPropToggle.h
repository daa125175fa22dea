#pragma once
// A bot hider's disguise: the prop while the bot stands, the person while it walks; silent.
#include "game/characters/PropToggle.h"

class BotHider;

class BotPropToggle : public PropToggle {
public:
    Ref<BotHider> bot;

    void Awake() override;  // subscribes to the bot's start/stop relays (never removed)
};

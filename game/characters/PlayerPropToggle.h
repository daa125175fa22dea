#pragma once
// The player's disguise: the prop whenever the player stands, the person whenever it moves,
// with the poof sound when it turns into the prop.
#include "game/characters/PropToggle.h"

class PlayerMovement;

class PlayerPropToggle : public PropToggle {
public:
    Ref<PlayerMovement> movement;

    void Awake() override;  // subscribes to the movement's start/stop relays (never removed)
    void Poof(bool isProp) override;
};

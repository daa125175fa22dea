#pragma once
// The saved record: everything the player has and has set. Held by the game manager for the
// life of the process; written to the preferences store by Database at the save points.
#include "game/core/SettingData.h"
#include "game/core/UserData.h"

class GameData {
public:
    // Both parts with their defaults (the log-out stamp is the moment of construction).
    GameData() = default;

    SettingData setting;
    UserData user;
};

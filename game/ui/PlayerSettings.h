#pragma once
// The player's saved settings as audio and haptics read them: the game manager's record while a
// game manager exists, absent otherwise. Never creates the manager (a sound played before
// start-up, or in a test of something else, must not bring the whole game up).
#include "game/core/SettingData.h"

class PlayerSettings {
public:
    static const SettingData* Current();
};

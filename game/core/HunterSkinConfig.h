#pragma once
// One hunter outfit, earned by winning levels.
#include <cstdint>
#include <string>

#include "game/core/Enums.h"

class HunterSkinConfig {
public:
    HunterSkin id = HunterSkin::Default;
    std::string icon;       // sprite of the outfit's tiles and unlock screen
    int32_t lvRequire = 0;  // wins needed to unlock it; copied into the saved record by VerifyData
};

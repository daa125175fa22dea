#pragma once
// One hider outfit of the shop: bought with coins, or unlocked by watching rewarded ads.
#include <cstdint>
#include <string>

#include "game/core/Enums.h"

class SkinConfig {
public:
    Skin id = Skin::Default;
    std::string icon;   // sprite shown on the shop tile
    int32_t price = 0;  // coins, or the number of ads to watch when useAds
    bool useAds = false;
};

#pragma once
// The hunter outfit catalogue, in display order.
#include <string>
#include <vector>

#include "game/core/HunterSkinConfig.h"

class HunterSkinConfigGroup {
public:
    std::vector<HunterSkinConfig> skinConfigs;

    // The first entry for `skin`; absent when it has none.
    const HunterSkinConfig* GetSkinConfig(HunterSkin skin) const;

private:
    friend class ConfigLoader;
    std::string _path;  // folder of the designers' tooling; not read by the game
};

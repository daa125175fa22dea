#pragma once
// The hider outfit catalogue, in shop order.
#include <string>
#include <vector>

#include "game/core/SkinConfig.h"

class SkinConfigGroup {
public:
    std::vector<SkinConfig> skinConfigs;

    // The first entry for `skin`; absent when it has none.
    const SkinConfig* GetSkinConfig(Skin skin) const;

private:
    friend class ConfigLoader;
    std::string _path;  // folder of the designers' tooling; not read by the game
};

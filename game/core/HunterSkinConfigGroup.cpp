#include "game/core/HunterSkinConfigGroup.h"

const HunterSkinConfig* HunterSkinConfigGroup::GetSkinConfig(HunterSkin skin) const {
    for (const HunterSkinConfig& config : skinConfigs)
        if (config.id == skin) return &config;
    return nullptr;
}

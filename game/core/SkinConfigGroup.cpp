#include "game/core/SkinConfigGroup.h"

const SkinConfig* SkinConfigGroup::GetSkinConfig(Skin skin) const {
    for (const SkinConfig& config : skinConfigs)
        if (config.id == skin) return &config;
    return nullptr;
}

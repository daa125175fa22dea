#include "game/core/RegionConfigGroup.h"

const RegionConfig* RegionConfigGroup::Find(std::string_view name) const {
    for (const auto& region : regionConfigs)
        if (region->name == name) return region.get();
    return nullptr;
}

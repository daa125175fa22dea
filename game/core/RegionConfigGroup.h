#pragma once
// The catalogue of hiding-place kinds: owns every RegionConfig, so a map's hide regions can
// point at them by name.
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/RegionConfig.h"

struct ConfigTarget;
class JsonReader;

class RegionConfigGroup {
public:
    std::vector<std::unique_ptr<RegionConfig>> regionConfigs;

    // The region kind with this name; absent when the catalogue has none.
    const RegionConfig* Find(std::string_view name) const;

    // Its file and its reader (registered with ConfigReaders), which fills GameConfig::regionConfigGroup.
    static constexpr std::string_view File = "config/regions.json";
    static void Read(JsonReader& root, ConfigTarget& target);
};

#pragma once
// The hunter outfit catalogue, in display order.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/HunterSkinConfig.h"

struct ConfigTarget;
class JsonReader;

class HunterSkinConfigGroup {
public:
    std::vector<HunterSkinConfig> skinConfigs;

    // The first entry for `skin`; absent when it has none.
    const HunterSkinConfig* GetSkinConfig(HunterSkin skin) const;

    // Its file and its reader (registered with ConfigReaders), which fills GameConfig::hunterSkinConfigGroup.
    static constexpr std::string_view File = "config/hunter_skins.json";
    static void Read(JsonReader& root, ConfigTarget& target);

private:
    std::string _path;  // folder of the designers' tooling; not read by the game
};

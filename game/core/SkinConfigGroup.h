#pragma once
// The hider outfit catalogue, in shop order.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SkinConfig.h"

struct ConfigTarget;
class JsonReader;

class SkinConfigGroup {
public:
    std::vector<SkinConfig> skinConfigs;

    // The first entry for `skin`; absent when it has none.
    const SkinConfig* GetSkinConfig(Skin skin) const;

    // Its file and its reader (registered with ConfigReaders), which fills GameConfig::skinConfigGroup.
    static constexpr std::string_view File = "config/skins.json";
    static void Read(JsonReader& root, ConfigTarget& target);

private:
    std::string _path;  // folder of the designers' tooling; not read by the game
};

#pragma once
// The prop catalogue: owns every PropConfig, so the regions and maps can point at them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/PropConfig.h"

struct ConfigTarget;
class JsonReader;

class PropConfigGroup {
public:
    std::vector<std::unique_ptr<PropConfig>> propConfig;  // catalogue order

    // The prop with this name; absent when the catalogue has none.
    const PropConfig* Find(std::string_view name) const;

    // Its file and its reader (registered with ConfigReaders), which fills GameConfig::propConfigGroup.
    static constexpr std::string_view File = "config/props.json";
    static void Read(JsonReader& root, ConfigTarget& target);

private:
    std::vector<std::string> _iconSprites;  // the designers' tooling only
    std::string _path;
};

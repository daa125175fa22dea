#pragma once
// The map catalogue in play order, and the rule that turns a level into a map: the first map is
// played once, for its first nextMapInterval levels; then the second, the third ... the last, and
// after the last the cycle goes on from the second map (the first is the introduction).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/MapConfig.h"

struct ConfigTarget;
class JsonReader;

class MapConfigGroup {
public:
    // The map of a level and the number of levels on the maps before it in the walk, so that
    // totalPrevMapLv < level <= totalPrevMapLv + mapConfig->nextMapInterval.
    struct MapOfLevel {
        MapConfig* mapConfig = nullptr;
        int32_t totalPrevMapLv = 0;
    };

    std::vector<std::unique_ptr<MapConfig>> mapConfigs;

    // Levels below 1 give the first map with 0. A catalogue of one map repeats it. An empty
    // catalogue (the loader refuses one) answers no map, with an error logged. Constant time in
    // the level, linear in the number of maps.
    MapOfLevel GetMapConfig(int32_t lv) const;

    // Its file and its reader (registered with ConfigReaders), which fills GameConfig::mapCfgGroup.
    static constexpr std::string_view File = "config/maps.json";
    static void Read(JsonReader& root, ConfigTarget& target);

private:
    std::string _path;  // folder of the designers' tooling; not read by the game
};

/*
 * Reads the map catalogue and works out which map a level is played on. Read appends one MapConfig
 * per entry, in file order, and that is the play order GetMapConfig walks. The first map's run
 * stands outside the repeating cycle made of the others, so the lookup treats levels up to its
 * end, a one-map catalogue and the cycle separately.
 */
#include "game/core/MapConfigGroup.h"

#include "game/core/GameConfig.h"

#include "engine/assets/ValueRange.h"

#include "game/core/ConfigFields.h"

#include "game/core/ConfigReaders.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {

// The loader refuses intervals below 1; a catalogue built in code still has to end the walk.
int64_t IntervalOf(const MapConfig& map) { return std::max<int64_t>(1, map.nextMapInterval); }

}  // namespace

MapConfigGroup::MapOfLevel MapConfigGroup::GetMapConfig(int32_t lv) const {
    if (mapConfigs.empty()) {
        Log::Error("MapConfigGroup::GetMapConfig: the map catalogue is empty");
        return {};
    }
    const int64_t first = IntervalOf(*mapConfigs[0]);
    // Zero and negative levels end here too, so lv - 1 and lv - first - 1 below are never
    // negative.
    if (lv <= first) return {mapConfigs[0].get(), 0};
    if (mapConfigs.size() == 1) {
        // With an interval of 3, level 7 gives (7 - 1) / 3 * 3 = 6: two full runs lie before it.
        const int64_t before = (lv - 1) / first * first;
        return {mapConfigs[0].get(), static_cast<int32_t>(before)};
    }

    // Whole cycles through maps 2..n are skipped at once; the walk then ends within one cycle.
    int64_t cycle = 0;
    for (size_t i = 1; i < mapConfigs.size(); ++i) cycle += IntervalOf(*mapConfigs[i]);
    // For intervals 3, 2 and 4 the cycle is 6. Level 12 starts at 3 + 8 / 6 * 6 = 9; 9 + 2 = 11
    // falls short, 11 + 4 = 15 reaches it, so the third map is returned with 11. The - 1 keeps
    // level 9, the last of a cycle, in that cycle.
    int64_t sum = first + (lv - first - 1) / cycle * cycle;
    for (size_t i = 1;; ++i) {
        const int64_t interval = IntervalOf(*mapConfigs[i]);
        if (sum + interval >= lv) return {mapConfigs[i].get(), static_cast<int32_t>(sum)};
        sum += interval;
    }
}

// ---- Reading config/maps.json -----------------------------------------------------------

namespace {
const bool kRegistered = ConfigReaders::Add({MapConfigGroup::File, &MapConfigGroup::Read});
}  // namespace

void MapConfigGroup::Read(JsonReader& root, ConfigTarget& target) {
    MapConfigGroup& group = target.game.mapCfgGroup;
    root.WarnUnknownMembers({"mapConfigs", "path"});
    std::vector<std::string> images;
    group._path = root.StringOr("path", "");
    root.Objects("mapConfigs", [&](JsonReader& item) {
        item.WarnUnknownMembers(
            {"mapRef", "mapName", "mapPreview", "nextMapInterval", "hideTime", "huntTime", "runTime"});
        auto map = std::make_unique<MapConfig>();
        map->mapRef = ConfigFields::ExistingAddress(item, "mapRef", target.database, "map");
        map->mapName = item.String("mapName", TextRule::NonEmpty);
        map->mapPreview = ConfigFields::ImageName(item, "mapPreview", images);
        map->nextMapInterval = item.Int("nextMapInterval", ValueRange::AtLeast(1));
        // The field's own default is the fallback, so an absent member leaves it as MapConfig set
        // it.
        map->hideTime = item.IntOr("hideTime", map->hideTime, ValueRange::AtLeast(1));
        map->huntTime = item.IntOr("huntTime", map->huntTime, ValueRange::AtLeast(1));
        map->runTime = item.IntOr("runTime", map->runTime, ValueRange::AtLeast(1));
        group.mapConfigs.push_back(std::move(map));
    });
    ConfigFields::WarnMissingImages(root, target.database, images);
    // Levels go on past the first map's run, and the walk then continues from the second map.
    if (ConfigFields::HasArray(root, "mapConfigs") && group.mapConfigs.size() < 2)
        root.AddError("mapConfigs",
                      "expected at least two maps (after the first map's run the levels continue "
                      "from the second), got " +
                          std::to_string(group.mapConfigs.size()));
}

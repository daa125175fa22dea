#include "game/core/MapConfigGroup.h"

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
    if (lv <= first) return {mapConfigs[0].get(), 0};
    if (mapConfigs.size() == 1) {
        const int64_t before = (lv - 1) / first * first;
        return {mapConfigs[0].get(), static_cast<int32_t>(before)};
    }

    // Whole cycles through maps 2..n are skipped at once; the walk then ends within one cycle.
    int64_t cycle = 0;
    for (size_t i = 1; i < mapConfigs.size(); ++i) cycle += IntervalOf(*mapConfigs[i]);
    int64_t sum = first + (lv - first - 1) / cycle * cycle;
    for (size_t i = 1;; ++i) {
        const int64_t interval = IntervalOf(*mapConfigs[i]);
        if (sum + interval >= lv) return {mapConfigs[i].get(), static_cast<int32_t>(sum)};
        sum += interval;
    }
}

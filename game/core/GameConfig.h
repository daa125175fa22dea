#pragma once
// The root of the game's designer tuning: catalogues of maps, props, hiding-place kinds and
// outfits, the reward features, bot tuning and the few match-wide rates. Built once by the
// configuration loader and never written by the game; other records point into it, so it is
// moved, never copied.
#include <cstdint>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "game/core/BotConfig.h"
#include "game/core/ExtraFeatureConfig.h"
#include "game/core/HighlightProfile.h"
#include "game/core/HunterSkinConfigGroup.h"
#include "game/core/MapConfigGroup.h"
#include "game/core/PropConfigGroup.h"
#include "game/core/RegionConfigGroup.h"
#include "game/core/SkinConfigGroup.h"

class JsonReader;
struct ConfigTarget;

class GameConfig {
public:
    MapConfigGroup mapCfgGroup;
    ExtraFeatureConfig extraFeatureConfig;
    HighlightProfile propHighlightProfile;  // outline of highlighted props
    BotConfig botConfig;
    SkinConfigGroup skinConfigGroup;
    HunterSkinConfigGroup hunterSkinConfigGroup;
    // The prop and hiding-place catalogues own what the maps' hide regions point at.
    PropConfigGroup propConfigGroup;
    RegionConfigGroup regionConfigGroup;
    // Longest offline time the come-back reminder is based on; it fires this x 60 + 1800 s after start.
    int32_t maxOfflineRemindMinute = 720;
    float hunterIgnoreSusRate = 0.1f;  // [0, 1] chance the search leaves a suspicious player off its list
    float cantHidePropRate = 0.1f;     // [0, 1] chance the hiding phase hands out a prop that fits nowhere

    // Records of other folders (progression, the UI), each filled by its own file's reader: the
    // record of type R, made empty on first use. Moves with the configuration.
    template <class R>
    R& Record() {
        std::shared_ptr<void>& slot = _records[std::type_index(typeid(R))];
        if (!slot) slot = std::make_shared<R>();
        return *static_cast<R*>(slot.get());
    }
    // The record of type R, or null when no reader made one.
    template <class R>
    const R* FindRecord() const {
        const auto it = _records.find(std::type_index(typeid(R)));
        return it == _records.end() ? nullptr : static_cast<const R*>(it->second.get());
    }

    // The file of the rates, bot tuning and prop highlight, and its reader (registered with
    // ConfigReaders).
    static constexpr std::string_view File = "config/game.json";
    static void Read(JsonReader& root, ConfigTarget& target);

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> _records;
};

#pragma once
// The root of the game's designer tuning: catalogues of maps, props, hiding-place kinds and
// outfits, the reward features, bot tuning and the few match-wide rates. Built once by the
// configuration loader and never written by the game; other records point into it, so it is
// moved, never copied.
#include <cstdint>

#include "game/core/BotConfig.h"
#include "game/core/ExtraFeatureConfig.h"
#include "game/core/HighlightProfile.h"
#include "game/core/HunterSkinConfigGroup.h"
#include "game/core/MapConfigGroup.h"
#include "game/core/PropConfigGroup.h"
#include "game/core/RegionConfigGroup.h"
#include "game/core/SkinConfigGroup.h"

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
};

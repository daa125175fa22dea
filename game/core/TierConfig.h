#pragma once
// One leaderboard tier: the score from which it applies and what reaching it pays.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/Enums.h"

class JsonReader;
struct ConfigTarget;

class TierConfig {
public:
    std::string tierName;      // shown as "<tierName> Tier"
    int32_t scoreRequire = 0;  // lowest score of the tier
    std::string icon;          // sprite of the tier
    RewardType rewardType = RewardType::Coin;
    int32_t coinRewardValue = 0;  // coins paid on reaching the tier with a coin reward

    // The tier list's file and its reader (registered with ConfigReaders), which fills
    // GameConfig::extraFeatureConfig.tierConfigs.
    static constexpr std::string_view File = "config/tiers.json";
    static void Read(JsonReader& root, ConfigTarget& target);
};

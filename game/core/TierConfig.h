#pragma once
// One leaderboard tier: the score from which it applies and what reaching it pays.
#include <cstdint>
#include <string>

#include "game/core/Enums.h"

class TierConfig {
public:
    std::string tierName;      // shown as "<tierName> Tier"
    int32_t scoreRequire = 0;  // lowest score of the tier
    std::string icon;          // sprite of the tier
    RewardType rewardType = RewardType::Coin;
    int32_t coinRewardValue = 0;  // coins paid on reaching the tier with a coin reward
};

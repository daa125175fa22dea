/*
 * Reads the leaderboard tiers from JSON into the game configuration. Static initialisation
 * registers the reader; when run, it turns each listed object into a tier and appends it, noting
 * scores and image names as it goes. The checks that need the whole list, a tier at zero and the
 * images, follow the walk.
 */
#include "game/core/TierConfig.h"

#include <set>

#include "engine/assets/ValueRange.h"
#include "game/core/ConfigFields.h"
#include "game/core/ConfigReaders.h"
#include "game/core/GameConfig.h"
#include "game/core/GameEnumNames.h"

namespace {
const EnumNames<RewardType> kRewardTypeNames = GameEnumNames<RewardType>("RewardType");
const bool kRegistered = ConfigReaders::Add({TierConfig::File, &TierConfig::Read});
}  // namespace

void TierConfig::Read(JsonReader& root, ConfigTarget& target) {
    std::vector<TierConfig>& tiers = target.game.extraFeatureConfig.tierConfigs;
    root.WarnUnknownMembers({"tierConfigs"});
    std::set<int32_t> scores;
    std::vector<std::string> images;
    root.Objects("tierConfigs", [&](JsonReader& item) {
        item.WarnUnknownMembers({"tierName", "scoreRequire", "icon", "rewardType", "coinRewardValue"});
        TierConfig tier;
        tier.tierName = item.String("tierName", TextRule::NonEmpty);
        tier.scoreRequire = item.Int("scoreRequire", ValueRange::AtLeast(0));
        tier.icon = ConfigFields::ImageName(item, "icon", images);
        tier.rewardType = item.Enum("rewardType", kRewardTypeNames);
        tier.coinRewardValue = item.IntOr("coinRewardValue", 0, ValueRange::AtLeast(0));
        // A tier lacking the member stays out of the set, so it neither counts as a duplicate nor
        // meets the zero check below.
        if (item.Has("scoreRequire") && !scores.insert(tier.scoreRequire).second)
            item.AddError("scoreRequire",
                          "another tier already starts at " + std::to_string(tier.scoreRequire));
        tiers.push_back(std::move(tier));
    });
    // With tiers at 100 and 500 only, a score of 50 would have none.
    if (ConfigFields::HasArray(root, "tierConfigs") && !scores.contains(0))
        root.AddError("tierConfigs", "expected a tier with scoreRequire 0, so that every score has a tier");
    ConfigFields::WarnMissingImages(root, target.database, images);
}

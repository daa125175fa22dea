/*
 * Fills the reward, name-list and leaderboard tuning from JSON and derives the leaderboard's
 * straight line from the curve. Read is registered with ConfigReaders during static
 * initialisation. It hands the name list to ReadNameList and the curve to ReadCurve, which calls
 * UpdateCurveLine once the keys are known to rise and number at least two. Problems found here are
 * recorded as errors or warnings and reading carries on, so one pass can report several.
 */
#include "game/core/ExtraFeatureConfig.h"

#include <set>

#include "engine/assets/AssetDatabase.h"

#include "engine/assets/JsonReader.h"

#include "engine/assets/ValueRange.h"

#include "game/core/ConfigFields.h"

#include "game/core/ConfigReaders.h"

#include "game/core/GameConfig.h"

#include <algorithm>

void ExtraFeatureConfig::UpdateCurveLine() {
    // Linear tangents: each side of a key takes the slope of the segment on that side.
    for (size_t i = 0; i < rankToScoreCurve.size(); ++i) {
        CurveKey& key = rankToScoreCurve[i];
        key.inTangent = 0.f;
        key.outTangent = 0.f;
        // The first key has no segment before it and the last none after it, so those outer
        // tangents stay 0. Keys (1, 100), (11, 50) and (21, 40) give the middle key an in-tangent
        // of -5 and an out-tangent of -1.
        if (i > 0) {
            const CurveKey& previous = rankToScoreCurve[i - 1];
            if (key.time != previous.time)
                key.inTangent = (key.value - previous.value) / (key.time - previous.time);
        }
        if (i + 1 < rankToScoreCurve.size()) {
            const CurveKey& next = rankToScoreCurve[i + 1];
            if (next.time != key.time) key.outTangent = (next.value - key.value) / (next.time - key.time);
        }
    }

    // Cleared first, so the early return below leaves a zero line and not the previous fit.
    _a = 0.f;
    _b = 0.f;
    // A copy is sorted because the curve itself must stay in key order.
    std::vector<CurveKey> byRank = rankToScoreCurve;
    std::stable_sort(byRank.begin(), byRank.end(),
                     [](const CurveKey& l, const CurveKey& r) { return l.time > r.time; });
    if (byRank.size() < 2 || byRank[0].time == byRank[1].time) return;
    const CurveKey& k0 = byRank[0];
    const CurveKey& k1 = byRank[1];
    // For keys (11, 50) and (21, 40), a = (50 - 40) / (11 - 21) = -1 and b = 40 + 21 = 61.
    _a = (k1.value - k0.value) / (k1.time - k0.time);
    _b = k0.value - k0.time * _a;
}

float ExtraFeatureConfig::GetMaxRankAtZeroScore(int32_t scoreOffset) const {
    // Needs a non-zero slope, so UpdateCurveLine must have fitted a line first. With a = -1 and b
    // = 61, an offset of 0 gives rank 61 and an offset of 9 gives rank 70.
    return (-_b - static_cast<float>(scoreOffset)) / _a;
}

// ---- Reading config/extra_features.json (and the names list it names) ------------------

namespace {
const bool kRegistered = ConfigReaders::Add({ExtraFeatureConfig::File, &ExtraFeatureConfig::Read});
}  // namespace

void ExtraFeatureConfig::Read(JsonReader& root, ConfigTarget& target) {
    ExtraFeatureConfig& extra = target.game.extraFeatureConfig;
    root.WarnUnknownMembers({"onlineRewardInterval", "onlineRewardValue", "freeSpinInterval",
                             "luckyWheelCoinRewardValues", "chestRoomCoinRewardValues",
                             "dailyRewardCoinRewardValues", "nameList", "tierConfigPath", "rankToScoreCurve",
                             "minDecreaseRankOfflineTime", "decreaseRankTimeInterval",
                             "decreaseRankScoreOffset"});
    extra.onlineRewardInterval = root.Int("onlineRewardInterval", ValueRange::AtLeast(1));
    extra.onlineRewardValue = root.Int("onlineRewardValue", ValueRange::AtLeast(1));
    extra.freeSpinInterval = root.Int("freeSpinInterval", ValueRange::AtLeast(1));

    // The popups draw their slots from these pools without putting values back.
    struct RewardPool {
        const char* member;
        std::vector<int32_t>* values;
        size_t needed;
        const char* why;
    };
    const RewardPool pools[] = {
        {"luckyWheelCoinRewardValues", &extra.luckyWheelCoinRewardValues, 7, "the wheel's seven coin slots"},
        {"chestRoomCoinRewardValues", &extra.chestRoomCoinRewardValues, 8, "the room's eight coin chests"},
        {"dailyRewardCoinRewardValues", &extra.dailyRewardCoinRewardValues, 6, "daily items 1 to 6"},
    };
    for (const RewardPool& pool : pools) {
        *pool.values = root.IntList(pool.member, ValueRange::AtLeast(1));
        // A short pool is reported but its values stay stored; six wheel values give "expected at
        // least 7".
        if (ConfigFields::HasArray(root, pool.member) && pool.values->size() < pool.needed)
            root.AddError(pool.member, "expected at least " + std::to_string(pool.needed) + " values for " +
                                           pool.why + ", got " + std::to_string(pool.values->size()));
    }

    const std::string nameFile = ConfigFields::Address(root, "nameList");
    // An empty result from CheckRelativePath means it has no objection to the path; otherwise
    // nameList is left as it was.
    if (!nameFile.empty() && AssetDatabase::CheckRelativePath(nameFile).empty())
        extra.ReadNameList(target.database, nameFile, root.Errors());
    extra._tierConfigPath = root.StringOr("tierConfigPath", "");

    extra.ReadCurve(root);
    extra.minDecreaseRankOfflineTime = root.Int("minDecreaseRankOfflineTime", ValueRange::AtLeast(0));
    extra.decreaseRankTimeInterval = root.Int("decreaseRankTimeInterval", ValueRange::AtLeast(1));
    extra.decreaseRankScoreOffset = root.Int("decreaseRankScoreOffset", ValueRange::AtLeast(0));
}

void ExtraFeatureConfig::ReadNameList(const AssetDatabase& database, std::string_view file,
                                      AssetErrors& errors) {
    AssetHandle asset = database.ReadJson(file, errors);
    if (!asset) return;
    JsonReader root(asset, errors);
    const std::vector<std::string> names = root.StringList("names", TextRule::NonEmpty);
    if (ConfigFields::HasArray(root, "names") && names.empty())
        root.AddError("names", "expected at least one name for the bots and leaderboard rivals");
    std::set<std::string> seen;
    // insert reports false for a name already seen, so a name listed three times gives two
    // warnings. Empty names are not counted as duplicates.
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && !seen.insert(names[i]).second)
            root.Member("names").Item(i).AddWarning("the name " + ConfigFields::Quoted(names[i]) +
                                                    " is listed twice");
    // Keeps the whole document as text, not the parsed names, even when problems were recorded
    // above.
    nameList = asset.Json().dump();
}

void ExtraFeatureConfig::ReadCurve(JsonReader& root) {
    bool ordered = true;
    root.Objects("rankToScoreCurve", [&](JsonReader& key) {
        key.WarnUnknownMembers({"time", "value"});
        CurveKey read;
        read.time = key.Float("time", ValueRange::AtLeast(1));
        read.value = key.Float("value", ValueRange::AtLeast(0));
        // An equal rank is refused too. The offending key is still appended and becomes the one to
        // beat, so ranks 1, 5, 3, 4 report only the 3.
        if (!rankToScoreCurve.empty() && read.time <= rankToScoreCurve.back().time) {
            key.AddError("time", "expected a rank above the previous key's " +
                                     ValueRange::FormatNumber(rankToScoreCurve.back().time) +
                                     " (keys go by rising rank), got " + ValueRange::FormatNumber(read.time));
            ordered = false;
        }
        rankToScoreCurve.push_back(read);
    });
    // Without an ordered array no line is fitted, and A() and B() keep their earlier values.
    if (!ConfigFields::HasArray(root, "rankToScoreCurve") || !ordered) return;
    if (rankToScoreCurve.size() < 2) {
        root.AddError("rankToScoreCurve",
                      "expected at least two keys, got " + std::to_string(rankToScoreCurve.size()));
        return;
    }
    // Must run before the check below, which reads the fitted slope. Written as a negation, that
    // check also rejects a NaN slope, besides a flat or rising one.
    UpdateCurveLine();
    // The leaderboard stretches the curve's tail along this line down to score 0.
    if (!(A() < 0))
        root.AddError("rankToScoreCurve",
                      "expected the two keys of largest rank to fall in score, got a slope of " +
                          ValueRange::FormatNumber(A()));
}

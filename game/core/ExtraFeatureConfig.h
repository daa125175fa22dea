#pragma once
// Tuning of the reward features (online gift, lucky wheel, chest room, daily reward), the name
// pool and the simulated leaderboard.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/TierConfig.h"

class AssetDatabase;
class AssetErrors;
class JsonReader;
struct ConfigTarget;

class ExtraFeatureConfig {
public:
    // A key of the rank-to-score curve: time = rank, value = score.
    struct CurveKey {
        float time = 0.f;
        float value = 0.f;
        float inTangent = 0.f;
        float outTangent = 0.f;
        bool operator==(const CurveKey&) const = default;
    };

    int32_t onlineRewardInterval = 0;                  // seconds of game time between online gifts
    int32_t onlineRewardValue = 0;                     // coins of one online gift
    int32_t freeSpinInterval = 0;                      // seconds between free lucky-wheel spins
    std::vector<int32_t> luckyWheelCoinRewardValues;   // pool of the wheel's coin slots (at least 7)
    std::vector<int32_t> chestRoomCoinRewardValues;    // pool of the chest room's coin chests (at least 8)
    std::vector<int32_t> dailyRewardCoinRewardValues;  // coins of daily items 1-6, in order
    std::string nameList;  // JSON text {"names": [...]}: names of bots and leaderboard rivals
    std::vector<TierConfig> tierConfigs;
    std::vector<CurveKey> rankToScoreCurve;  // score as a function of rank, in key order
    int32_t minDecreaseRankOfflineTime = 0;  // seconds away before rivals start to overtake
    int32_t decreaseRankTimeInterval = 0;    // per this many further seconds away...
    int32_t decreaseRankScoreOffset = 0;     // ...this many points go to totalScoreOffset

    // Makes every key's tangents linear, then fits the straight line score = a * rank + b through
    // the two keys of largest rank. Needs two keys with different ranks (the loader checks);
    // otherwise a and b become 0.
    void UpdateCurveLine();
    float A() const { return _a; }
    float B() const { return _b; }
    // The rank at which the line, raised by scoreOffset, reaches 0: (-b - scoreOffset) / a.
    float GetMaxRankAtZeroScore(int32_t scoreOffset) const;

    // Its file and its reader (registered with ConfigReaders), which fills
    // GameConfig::extraFeatureConfig and reads the names list the file names.
    static constexpr std::string_view File = "config/extra_features.json";
    static void Read(JsonReader& root, ConfigTarget& target);

private:
    void ReadNameList(const AssetDatabase& database, std::string_view file, AssetErrors& errors);
    void ReadCurve(JsonReader& root);

    std::string _tierConfigPath;  // folder of the designers' tooling; not read by the game
    float _a = 0.f;
    float _b = 0.f;
};

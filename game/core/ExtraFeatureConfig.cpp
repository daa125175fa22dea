#include "game/core/ExtraFeatureConfig.h"

#include <algorithm>

void ExtraFeatureConfig::UpdateCurveLine() {
    // Linear tangents: each side of a key takes the slope of the segment on that side.
    for (size_t i = 0; i < rankToScoreCurve.size(); ++i) {
        CurveKey& key = rankToScoreCurve[i];
        key.inTangent = 0.f;
        key.outTangent = 0.f;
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

    _a = 0.f;
    _b = 0.f;
    std::vector<CurveKey> byRank = rankToScoreCurve;
    std::stable_sort(byRank.begin(), byRank.end(),
                     [](const CurveKey& l, const CurveKey& r) { return l.time > r.time; });
    if (byRank.size() < 2 || byRank[0].time == byRank[1].time) return;
    const CurveKey& k0 = byRank[0];
    const CurveKey& k1 = byRank[1];
    _a = (k1.value - k0.value) / (k1.time - k0.time);
    _b = k0.value - k0.time * _a;
}

float ExtraFeatureConfig::GetMaxRankAtZeroScore(int32_t scoreOffset) const {
    return (-_b - static_cast<float>(scoreOffset)) / _a;
}

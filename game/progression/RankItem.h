#pragma once
// One row of the simulated leaderboard, and the player's own card. The made-up players' scores
// come from the designers' rank -> score curve, raised by the points the rivals have gained
// while the player was away (scoreOffset) with its tail stretched to reach 0 further down; a
// fixed scale (_noise) keeps the shown scores from looking like round curve values.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/ZEBehaviour.h"
#include "game/progression/RankCurve.h"

class ExtraFeatureConfig;

class RankItem : public ZEBehaviour {
public:
    static constexpr float kDefaultNoise = 1.054321f;
    static constexpr float kAgreement = 0.9f;  // lifts the shown scores off the curve's round values

    Ref<Text> rankText, nameText, scoreText;
    int rank = 0;
    int score = 0;
    float _noise = kDefaultNoise;

    // A rank below 1 makes the row a transparent placeholder.
    void InitByRank(int initRank, int scoreOffset, bool isPlayer);
    void InitByScore(int initScore, int scoreOffset, bool isPlayer);
    // Pops the row, counts its rank and score to those of `updatedScore` over `duration`, then
    // settles and runs onComplete (may be empty). Seconds of real time.
    void UpdateRank(int updatedScore, float duration, float scaleDuration, std::function<void()> onComplete);

    // The rank a score takes among the rivals: one more than the number of ranks showing a
    // higher score, so the score shown for rank r maps back to r (to the first rank showing it).
    int ScoreToRank(int s) const;
    // The shown score of rank r: the curve plus kAgreement, over _noise, to the nearest (halves
    // to even), at least 0.
    int RankToScore(int r) const;
    // The curves for a given offset, from the designers' curve.
    void UpdateCurves(int scoreOffset);
    void UpdateCurves(int scoreOffset, const ExtraFeatureConfig& extra);

    // The name of the made-up player at `rank`: entry rank mod N of the names list.
    static std::string RivalName(int rank);

    // A row `width` x `height`; the player's card is drawn in the accent colour.
    static RankItem* Build(GameObject& root, Vec2 size, bool isPlayerCard);

private:
    void Init(bool isPlayer);
    void ShowNumbers(int shownRank, int shownScore);

    RankCurve _rankToScoreCurve;
    RankCurve _scoreToRankCurve;
};

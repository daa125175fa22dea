/*
 * Converts leaderboard ranks to shown scores and back, and draws and animates a row with them.
 * InitByRank and InitByScore first rebuild both curves for the given offset, then derive the
 * missing number and fill the texts through Init. UpdateRank reuses the curves left by the last
 * such call, so the row has to be initialised before it. During its animation the counted values
 * live apart from the rank and score fields, which change only when the count has ended.
 */
#include "game/progression/RankItem.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/progression/RewardWidgets.h"
#include "game/ui/PanelBuilder.h"

namespace {
constexpr float kPopScale = 1.1f;
}

void RankItem::UpdateCurves(int scoreOffset) {
    auto config = Singleton<ConfigManager>::Instance();
    if (config) UpdateCurves(scoreOffset, config->gameCfg.extraFeatureConfig);
}

void RankItem::UpdateCurves(int scoreOffset, const ExtraFeatureConfig& extra) {
    std::vector<Vec2> keys;
    keys.reserve(extra.rankToScoreCurve.size());
    for (const auto& key : extra.rankToScoreCurve) {
        // Keys above zero are lifted by the offset. A key at zero keeps its score and moves to
        // another rank instead; lifting it too would leave a curve that never comes down to 0.
        if (key.value > 0.f)
            keys.emplace_back(key.time, key.value + static_cast<float>(scoreOffset));
        else
            keys.emplace_back(extra.GetMaxRankAtZeroScore(scoreOffset), 0.f);
    }
    _rankToScoreCurve = RankCurve(std::move(keys));
    // Taken from the curve just built, so both directions hold the same keys. ScoreToRank relies
    // on that.
    _scoreToRankCurve = _rankToScoreCurve.Inverse();
}

int RankItem::RankToScore(int r) const {
    // A curve value of 1000 is shown as (1000 + 0.9) / 1.054321 = 949.33, so 949.
    const double shown =
        (static_cast<double>(_rankToScoreCurve.Evaluate(static_cast<float>(r))) + kAgreement) / _noise;
    return std::max(0, static_cast<int>(std::nearbyint(shown)));  // halves to even
}

int RankItem::ScoreToRank(int s) const {
    // One place below the last rival whose shown score is higher: such a rival's curve value
    // reaches the point where RankToScore rounds above s. Equal scores put the player first.
    if (s >= RankToScore(1)) return 1;
    // RankToScore solved for the curve value at which the shown score passes s + 0.5. For s = 949
    // that is 1.054321 * 949.5 - 0.9, about 1000.18, so a rival with a curve value of 1000 isn't
    // counted as higher.
    const double above = _noise * (static_cast<double>(s) + 0.5) - kAgreement;
    const float lastAbove = _scoreToRankCurve.Evaluate(static_cast<float>(above));
    // If the curve falls from 1100 at rank 5 to 1000 at rank 6, the value 1000.18 lies at about
    // 5.998; the floor is 5 and the result 6, the rank that shows 949.
    return std::max(1, static_cast<int>(std::floor(lastAbove)) + 1);
}

std::string RankItem::RivalName(int rank) {
    // The names are filled in from the configuration on first need and shared by all rows
    // afterwards.
    if (Utils::CurrentNamesList().empty())
        if (auto config = Singleton<ConfigManager>::Instance())
            Utils::SetNamesListJson(config->gameCfg.extraFeatureConfig.nameList);
    const auto& names = Utils::CurrentNamesList();
    if (names.empty()) return "Player";
    // Wraps around a short list: with 10 names, rank 25 gets entry 5. The rank must not be
    // negative, which the callers here ensure by passing at least 1.
    return names[static_cast<size_t>(rank) % names.size()];
}

void RankItem::InitByRank(int initRank, int scoreOffset, bool isPlayer) {
    auto* group = GetComponent<CanvasGroup>();
    // A placeholder is only made transparent; its texts, rank and score stay as they were.
    if (initRank <= 0) {
        if (group) group->SetAlpha(0.f);
        return;
    }
    // Needed when the row served as a placeholder before.
    if (group) group->SetAlpha(1.f);
    UpdateCurves(scoreOffset);
    rank = initRank;
    score = RankToScore(initRank);
    Init(isPlayer);
}

void RankItem::InitByScore(int initScore, int scoreOffset, bool isPlayer) {
    if (auto* group = GetComponent<CanvasGroup>()) group->SetAlpha(1.f);
    UpdateCurves(scoreOffset);
    score = initScore;
    rank = ScoreToRank(initScore);
    Init(isPlayer);
}

void RankItem::Init(bool isPlayer) {
    if (nameText) {
        auto* gm = Gm();
        nameText->SetText(isPlayer ? (gm && !gm->data.user.name.empty() ? gm->data.user.name : "You")
                                   : RivalName(rank));
    }
    ShowNumbers(rank, score);
}

void RankItem::ShowNumbers(int shownRank, int shownScore) {
    if (rankText) rankText->SetText("#" + Utils::ToFormatString(shownRank));
    if (scoreText) scoreText->SetText(Utils::ToFormatString(shownScore));
}

void RankItem::UpdateRank(int updatedScore, float duration, float scaleDuration,
                          std::function<void()> onComplete) {
    const int targetRank = ScoreToRank(updatedScore);
    const int fromRank = rank, fromScore = score;
    Transform* t = transform();
    // Stops a count still running on this row, which would fight the new one over the scale and
    // the numbers. The sequence below names the same transform as its target.
    Tweens::Kill(t);
    Ref<RankItem> self(this);
    struct Shown {
        float rank, score;
    };
    // Shared ownership, because the tween callbacks run long after this call has returned. Floats
    // keep the fractions that are rounded only for display.
    auto shown = std::make_shared<Shown>(Shown{static_cast<float>(fromRank), static_cast<float>(fromScore)});
    auto show = [self, shown] {
        if (self)
            self->ShowNumbers(static_cast<int>(std::lround(shown->rank)),
                              static_cast<int>(std::lround(shown->score)));
    };
    auto seq = Tweens::Sequence();
    // The pop comes first, then score and rank count side by side. Both are linear over the same
    // duration, so halfway from rank 40 to 20 the row shows 30.
    seq.Append(Tweens::Scale(t, kPopScale, scaleDuration))
        .Append(Tweens::To<float>([shown] { return shown->score; },
                                  [shown, show](float v) {
                                      shown->score = v;
                                      show();
                                  },
                                  static_cast<float>(updatedScore), duration)
                    .SetEase(Ease::Linear))
        .Join(Tweens::To<float>([shown] { return shown->rank; },
                                [shown, show](float v) {
                                    shown->rank = v;
                                    show();
                                },
                                static_cast<float>(targetRank), duration)
                  .SetEase(Ease::Linear))
        .AppendCallback([self, targetRank, updatedScore] {
            if (!self) return;
            // The fields take the final values here, so until then they still hold the old
            // standing.
            self->rank = targetRank;
            self->score = updatedScore;
            self->ShowNumbers(targetRank, updatedScore);
        })
        .Append(Tweens::Scale(t, 1.f, scaleDuration))
        .AppendCallback([onComplete = std::move(onComplete)] {
            // Calling an empty std::function would throw.
            if (onComplete) onComplete();
        })
        .SetUpdate(true)
        .SetTarget(t);
}

RankItem* RankItem::Build(GameObject& root, Vec2 size, bool isPlayerCard) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    RectTransform* rt = RectTransform::Of(&root);
    rt->SetSizeDelta(size);
    // InitByRank hides and shows the whole row through this group.
    root.AddComponent<CanvasGroup>();
    auto* item = root.AddComponent<RankItem>();
    const Color face = isPlayerCard ? P::accent : RewardWidgets::Colours::slotA;
    const Color ink = isPlayerCard ? P::accentText : Colors::white;
    RewardWidgets::Piece("Back", root.transform(), size - Vec2(0.f, 12.f), Vec2(0.f), face, 24.f);
    // Positions count from the row's centre, so each label adds its margin and half its width: 30
    // + 110 starts the rank text 30 inside the edge.
    const float left = -size.x * 0.5f;
    item->rankText =
        PanelBuilder::Label("Rank", root.transform(), "", style.fontSize.small, Vec2(220.f, size.y),
                            Vec2(left + 30.f + 110.f, 0.f), TextAnchor::MiddleLeft);
    item->nameText =
        PanelBuilder::Label("Name", root.transform(), "", style.fontSize.small, Vec2(380.f, size.y),
                            Vec2(left + 260.f + 190.f, 0.f), TextAnchor::MiddleLeft);
    item->scoreText =
        PanelBuilder::Label("Score", root.transform(), "", style.fontSize.small, Vec2(240.f, size.y),
                            Vec2(size.x * 0.5f - 30.f - 120.f, 0.f), TextAnchor::MiddleRight);
    for (Text* text : {item->rankText.get(), item->nameText.get(), item->scoreText.get()})
        text->SetColor(ink);
    item->rankText->SetBold(true);
    item->scoreText->SetBold(true);
    return item;
}

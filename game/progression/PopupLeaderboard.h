#pragma once
// The simulated leaderboard shown after a level: the level's score is added to the player's
// lifetime score and the player's card climbs from the old rank to the new one while the list
// scrolls past the made-up players. The tier the score belongs to shows at the top with the next
// tier's reward; reaching a new tier pays it, and when the next tier is at most 10 points away a
// rewarded ad offers the missing points. While the player is away the rivals gain points, so the
// player slowly loses rank.
//
// Sections: tiers and decay (pure rules) · showing · the climb · building
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/TierConfig.h"
#include "game/progression/RankItem.h"
#include "game/progression/TierReward.h"
#include "game/ui/UIPanel.h"

class ExtraFeatureConfig;
class ZEButton;

class PopupLeaderboard : public UIPanel {
public:
    static constexpr int MaximumRankDiffToOfferNextTier = 10;
    static constexpr float kClimbDelay = 1.f;  // seconds of real time before the climb
    static constexpr float kClimbSeconds = 1.f;
    static constexpr float kCardPopSeconds = 0.3f;
    static constexpr float kRefuseDelay = 2.f;  // the "no thanks" button comes later
    static constexpr int kCompressAt = 16;      // a longer climb shows stepping stones

    // --- tiers and decay
    struct TierLookup {
        std::optional<TierConfig> current;  // absent only without tiers
        std::optional<TierConfig> next;     // the next higher tier; absent at the top
        bool isTop = false;
    };
    // The highest tier whose scoreRequire the score reaches. Below every tier the lowest tier
    // is taken (the player is on the way into it), with the one above it next.
    static TierLookup GetTierConfig(int score, const std::vector<TierConfig>& tiers);
    // Points the rivals gain for `secondsAway`: whole decay steps after the grace time.
    static int DecayPoints(int64_t secondsAway, const ExtraFeatureConfig& extra);
    // The ranks of the rows for a climb from rank c to rank a (a <= c), in list order.
    static std::vector<int> RowRanks(int a, int c);

    Ref<Image> tierIcon;
    Ref<Text> tierLabel, tierMinScoreLabel, tierMaxScoreLabel;
    Ref<GameObject> maxScores;  // shown only when a next tier exists
    Ref<Image> tierProgress;    // how far into the tier the score is
    Ref<GameObject> nextTierReward;
    Ref<TierReward> tierReward;
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> rankItemContainer;
    Ref<RankItem> playerRank;
    const Template<RankItem>* rankItemTemplate = nullptr;
    Ref<ZEButton> continueButton, addRankButton, refuseAddRankButton;
    Ref<Text> addRankLabel;

    // Opens the board with the score earned in the level just played.
    static void Show(int lvScore);
    static Ref<PopupLeaderboard> Instance() { return _instance; }
    static PopupLeaderboard* Build(GameObject& root);
    static const Template<RankItem>& RowTemplate();

    UiPanelType GetId() const override { return UiPanelType::PopupLeaderboard; }
    void OnDisappear() override;
    void Init(int lvScore);
    void AddRank();

    const std::vector<Ref<RankItem>>& rankItems() const { return _rankItems; }
    const std::optional<TierConfig>& currentTier() const { return _currentTierConfig; }
    const std::optional<TierConfig>& nextTier() const { return _nextTierConfig; }

private:
    bool UpdateTier();
    void UpdateTierReward();
    void ApplyDecay();
    void SpawnRows(int a, int c, int scoreOffset);
    RankItem* FirstRowOfRank(int rank) const;
    void UpdateRank();
    void OnClimbEnd();
    static Color TierColour(const std::string& icon);

    static inline Ref<PopupLeaderboard> _instance;
    std::optional<TierConfig> _currentTierConfig, _nextTierConfig;
    int _levelScore = 0;
    std::vector<Ref<RankItem>> _rankItems;
};

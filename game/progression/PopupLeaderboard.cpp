/*
 * Plays the climb up the leaderboard after a score gain and settles the tier that results. Show
 * opens the panel and calls Init, which notes the tier before the gain, applies offline decay,
 * builds the rows and schedules UpdateRank. UpdateRank books the score and scrolls to the new
 * rank; OnClimbEnd then pays for a promotion, offers an ad for the missing points or lets the
 * player continue. An ad watched through AddRank starts the sequence again at Init. The delayed
 * calls have the panel as target, so Tweens::Kill(this) cancels them on closing or restart.
 */
#include "game/progression/PopupLeaderboard.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/progression/RewardClock.h"
#include "game/progression/RewardWidgets.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacement.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

namespace {
constexpr Vec2 kCardSize{980.f, 1840.f};
constexpr Vec2 kRowSize{880.f, 110.f};
constexpr Vec2 kViewSize{900.f, 800.f};
constexpr float kTierPop = 1.05f, kTierPopSeconds = 0.15f;

// Points into the ConfigManager's own data, not a copy. Null without a manager, which the callers
// must check.
const ExtraFeatureConfig* Extra() {
    auto config = Singleton<ConfigManager>::Instance();
    return config ? &config->gameCfg.extraFeatureConfig : nullptr;
}
}  // namespace

// --- tiers and decay

PopupLeaderboard::TierLookup PopupLeaderboard::GetTierConfig(int score,
                                                             const std::vector<TierConfig>& tiers) {
    TierLookup out;
    if (tiers.empty()) return out;
    // The order in the config does not matter: a copy is sorted from the highest requirement down,
    // so the first tier the score reaches is the current one and the entry before it is the next.
    // With requirements 0, 100 and 500, a score of 150 passes over 500, stops at 100 and gets 500
    // as next.
    std::vector<TierConfig> sorted = tiers;
    std::stable_sort(sorted.begin(), sorted.end(), [](const TierConfig& a, const TierConfig& b) {
        return a.scoreRequire > b.scoreRequire;
    });
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (score < sorted[i].scoreRequire) continue;
        out.current = sorted[i];
        out.isTop = i == 0;
        if (i > 0) out.next = sorted[i - 1];
        return out;
    }
    // A score below all the requirements still gets the lowest tier, with the second lowest as
    // next.
    out.current = sorted.back();
    out.isTop = sorted.size() == 1;
    if (sorted.size() > 1) out.next = sorted[sorted.size() - 2];
    return out;
}

int PopupLeaderboard::DecayPoints(int64_t secondsAway, const ExtraFeatureConfig& extra) {
    // A zero interval means no decay, and would otherwise be a division by zero.
    if (extra.decreaseRankTimeInterval == 0) return 0;
    // Only whole intervals beyond the grace time count. Away 10000 seconds with a grace of 3600,
    // an interval of 1800 and an offset of 5, 6400 / 1800 gives 3 steps and 15 points. A short
    // absence can give a negative result, which ApplyDecay ignores.
    const int64_t steps = (secondsAway - extra.minDecreaseRankOfflineTime) / extra.decreaseRankTimeInterval;
    return RewardClock::ClampToInt(steps * extra.decreaseRankScoreOffset);
}

// Init passes the rank to be reached as a and the present rank as c. Two neighbours are added
// beyond each end, so neither row sits at the edge of the list.
std::vector<int> PopupLeaderboard::RowRanks(int a, int c) {
    std::vector<int> ranks = {a - 2, a - 1};
    if (c - a < kCompressAt) {
        for (int r = a; r <= c; ++r) ranks.push_back(r);
    } else {
        // A long climb is shortened to both ends and ten evenly spaced ranks between. With a = 100
        // and c = 1200 the steps are 100 apart, from 100 to 1000, so the list length no longer
        // depends on the distance.
        ranks.insert(ranks.end(), {a, a + 1, a + 2});
        for (int k = 0; k <= 9; ++k)
            ranks.push_back(a + static_cast<int>(std::nearbyint(static_cast<double>(k) * (c - a) / 11.0)));
        ranks.insert(ranks.end(), {c - 2, c - 1, c});
    }
    ranks.insert(ranks.end(), {c + 1, c + 2});
    return ranks;
}

// --- showing

void PopupLeaderboard::Show(int lvScore) {
    auto gui = Singleton<GUIManager>::Instance();
    if (!gui) return;
    auto* panel = dynamic_cast<PopupLeaderboard*>(gui->NewPanel(UiPanelType::PopupLeaderboard));
    if (!panel) return;
    _instance = panel;
    panel->OnAppear();
    panel->Init(lvScore);
}

void PopupLeaderboard::OnDisappear() {
    UIPanel::OnDisappear();
    Tweens::Kill(this);
    if (_instance.get() == this) _instance.Reset();
}

void PopupLeaderboard::Init(int lvScore) {
    auto* gm = Gm();
    if (!gm) return;
    // A restart through AddRank can find calls still waiting, such as the one that shows the
    // refuse button.
    Tweens::Kill(this);
    for (ZEButton* button : {continueButton.get(), addRankButton.get(), refuseAddRankButton.get()})
        if (button) button->Hide(true);
    // Must run before the score changes, so that UpdateTier in OnClimbEnd has an earlier tier to
    // compare with. UpdateTierReward reads the next tier stored here and therefore comes second.
    UpdateTier();
    UpdateTierReward();
    _rankItems.clear();
    _levelScore = lvScore;

    // Comes before the ranks are worked out, because the player's card and the rows both take
    // totalScoreOffset.
    ApplyDecay();
    UserData& user = gm->data.user;
    int c = 1;
    if (playerRank) {
        playerRank->InitByScore(user.score, user.totalScoreOffset, true);
        c = playerRank->rank;
    }
    // The gain is not booked yet; it is added here just to find the final rank, so that the rows
    // reach that far. Without a player card both ends are rank 1.
    const int a = playerRank ? playerRank->ScoreToRank(user.score + lvScore) : c;
    SpawnRows(a, c, user.totalScoreOffset);

    // The new rows have to be laid out before SnapTo can use their positions.
    if (rankItemContainer) LayoutRebuilder::Rebuild(rankItemContainer.get());
    if (RankItem* row = FirstRowOfRank(c); row && scrollRect)
        scrollRect->SnapTo(RectTransform::Of(row->gameObject()));

    Ref<PopupLeaderboard> self(this);
    Tweens::DelayedCall(
        kClimbDelay,
        [self] {
            if (self) self->UpdateRank();
        },
        true)
        .SetTarget(this);
}

// Adds the points lost while away to totalScoreOffset; the score itself is not touched.
// lastTimeLogOut moves to now even when nothing was due, so a second Init does not count the same
// absence again.
void PopupLeaderboard::ApplyDecay() {
    auto* gm = Gm();
    const ExtraFeatureConfig* extra = Extra();
    if (!gm || !extra) return;
    UserData& user = gm->data.user;
    const DateTime now = DateTime::Now();
    const int d = DecayPoints(RewardClock::SecondsBetween(user.lastTimeLogOut, now), *extra);
    if (d >= 1)
        user.totalScoreOffset = RewardClock::ClampToInt(static_cast<int64_t>(user.totalScoreOffset) + d);
    user.lastTimeLogOut = now;
}

void PopupLeaderboard::SpawnRows(int a, int c, int scoreOffset) {
    if (!rankItemContainer) return;
    // At once, not at the end of the frame: the list is measured right after.
    const std::vector<Transform*> old = rankItemContainer->transform()->children();
    // Walks a copy of the child list, because destroying a child changes the container's own.
    for (Transform* child : old) DestroyImmediate(child->gameObject());
    const Template<RankItem>& tmpl = rankItemTemplate ? *rankItemTemplate : RowTemplate();
    for (int rank : RowRanks(a, c)) {
        RankItem* row = Instantiate(tmpl, rankItemContainer->transform());
        if (!row) continue;
        row->InitByRank(rank, scoreOffset, false);
        _rankItems.push_back(row);
    }
}

// A shortened list can hold a rank twice, as its evenly spaced steps begin at a itself; the
// uppermost row is taken. Null means the rank has no row, and callers must allow for that.
RankItem* PopupLeaderboard::FirstRowOfRank(int rank) const {
    for (const auto& row : _rankItems)
        if (row && row->rank == rank) return row.get();
    return nullptr;
}

// Stores the tiers for the current score, refreshes their widgets and tells whether the tier's
// name changed. The first call on a panel returns false, since there is no earlier tier to compare
// with.
bool PopupLeaderboard::UpdateTier() {
    auto* gm = Gm();
    const ExtraFeatureConfig* extra = Extra();
    if (!gm || !extra) return false;
    const std::optional<TierConfig> before = _currentTierConfig;
    const int score = gm->data.user.score;
    TierLookup lookup = GetTierConfig(score, extra->tierConfigs);
    _currentTierConfig = lookup.current;
    _nextTierConfig = lookup.next;
    if (maxScores) maxScores->SetActive(_nextTierConfig.has_value());
    if (_currentTierConfig) {
        const TierConfig& tier = *_currentTierConfig;
        if (tierMinScoreLabel)
            tierMinScoreLabel->SetText((lookup.isTop ? ">" : "") + Utils::ToFormatString(tier.scoreRequire));
        if (tierIcon) tierIcon->SetColor(TierColour(tier.icon));
        if (tierLabel) tierLabel->SetText(tier.tierName + " Tier");
        if (tierProgress) {
            float fill = 1.f;
            // The two requirements can be equal only when the score is below all tiers and the
            // lowest two share a value; the check then avoids dividing by zero and leaves the bar
            // full.
            if (_nextTierConfig && _nextTierConfig->scoreRequire > tier.scoreRequire)
                fill = static_cast<float>(score - tier.scoreRequire) /
                       static_cast<float>(_nextTierConfig->scoreRequire - tier.scoreRequire);
            // A score of 200 between requirements 100 and 500 fills a quarter. The clamp catches
            // the negative value of a score below the lowest tier.
            tierProgress->SetFillAmount(std::clamp(fill, 0.f, 1.f));
        }
    }
    if (_nextTierConfig && tierMaxScoreLabel)
        tierMaxScoreLabel->SetText(Utils::ToFormatString(_nextTierConfig->scoreRequire));
    auto name = [](const std::optional<TierConfig>& t) { return t ? t->tierName : std::string(); };
    return before.has_value() && name(before) != name(_currentTierConfig);
}

// Follows _nextTierConfig, so UpdateTier has to run first. At the top tier there is no next reward
// and the whole block is hidden.
void PopupLeaderboard::UpdateTierReward() {
    if (!_nextTierConfig) {
        if (nextTierReward) nextTierReward->SetActive(false);
        return;
    }
    if (nextTierReward) nextTierReward->SetActive(true);
    if (!tierReward) return;
    if (_nextTierConfig->rewardType == RewardType::Gift)
        tierReward->InitGift();
    else
        tierReward->InitCoin(_nextTierConfig->coinRewardValue);
}

// --- the climb

void PopupLeaderboard::UpdateRank() {
    auto* gm = Gm();
    if (!gm) return;
    UserData& user = gm->data.user;
    // Added in 64 bits and then clamped, so a large sum cannot overflow an int. The score is
    // stored before the animation, so closing the panel during the climb does not lose it.
    user.score = RewardClock::ClampToInt(static_cast<int64_t>(user.score) + _levelScore);
    if (playerRank) playerRank->UpdateRank(user.score, kClimbSeconds, kCardPopSeconds, {});
    // The same sum Init used for a, so SpawnRows has normally made a row for it.
    const int target = playerRank ? playerRank->ScoreToRank(user.score) : 1;
    Ref<PopupLeaderboard> self(this);
    auto done = [self] {
        if (self) self->OnClimbEnd();
    };
    RankItem* row = FirstRowOfRank(target);
    if (!row || !scrollRect) {
        // With no row to scroll to, the same total time is waited out, so OnClimbEnd still runs
        // and the player gets a button.
        Tweens::DelayedCall(kCardPopSeconds + kClimbSeconds, done, true).SetTarget(this);
        return;
    }
    Ref<ScrollRect> scroll = scrollRect;
    Ref<RectTransform> rowRect(RectTransform::Of(row->gameObject()));
    // The scroll starts once the card's pop is over and hands on to OnClimbEnd when it finishes.
    Tweens::DelayedCall(
        kCardPopSeconds,
        [scroll, rowRect, done] {
            if (scroll && rowRect) scroll->ScrollTo(rowRect.get(), kClimbSeconds, done);
        },
        true)
        .SetTarget(this);
}

void PopupLeaderboard::OnClimbEnd() {
    auto* gm = Gm();
    if (!gm) return;
    if (UpdateTier()) {
        for (Component* part :
             {static_cast<Component*>(tierIcon.get()), static_cast<Component*>(tierLabel.get())}) {
            if (!part) continue;
            // A pulse may still be running, so it is stopped and the scale put back to 1 before
            // the next. The two yoyo loops grow the part to 1.05 and bring it back.
            Tweens::Kill(part->transform());
            part->transform()->SetLocalScale(Vec3(1.f));
            Tweens::Scale(part->transform(), kTierPop, kTierPopSeconds)
                .SetLoops(2, LoopType::Yoyo)
                .SetUpdate(true);
        }
        // The reward on show is the one of the tier just reached: pay it before it changes.
        if (tierReward) tierReward->ClaimReward();
        UpdateTierReward();
        if (continueButton) continueButton->Show(false);
        return;
    }
    const int score = gm->data.user.score;
    // No promotion, but the next tier may be near. UpdateTier has just picked a next tier above
    // the score, so the gap is at least 1: at 480 points with 500 required, the label reads "+20
    // scores", if 20 is within the limit.
    if (_nextTierConfig && _nextTierConfig->scoreRequire - score <= MaximumRankDiffToOfferNextTier) {
        const int missing = _nextTierConfig->scoreRequire - score;
        if (addRankLabel) addRankLabel->SetText("+" + std::to_string(missing) + " scores");
        if (addRankButton) addRankButton->Show(false);
        Ref<ZEButton> refuse = refuseAddRankButton;
        // The way to decline appears kRefuseDelay after the offer. Closing the panel or restarting
        // the climb cancels it.
        Tweens::DelayedCall(
            kRefuseDelay,
            [refuse] {
                if (refuse) refuse->Show(false);
            },
            true)
            .SetTarget(this);
        return;
    }
    if (continueButton) continueButton->Show(false);
}

void PopupLeaderboard::AddRank() {
    auto* gm = Gm();
    if (!gm || !_nextTierConfig) return;
    // Worked out afresh at the press, not read from the label, and captured by value for the ad's
    // callback. Init then treats m as a new gain, so the climb ends exactly on the requirement and
    // the promotion is paid in OnClimbEnd like any other.
    const int m = _nextTierConfig->scoreRequire - gm->data.user.score;
    if (m <= 0 || m > MaximumRankDiffToOfferNextTier) return;
    auto ads = Singleton<AdManager>::Instance();
    if (!ads) return;
    Ref<PopupLeaderboard> self(this);
    ads->ShowRewardedAds(AdPlacement::UpRankToNextTier, [self, m] {
        if (self) self->Init(m);
    });
}

// A name missing from the table gets the muted colour, so a tier with a new icon name needs an
// entry here to have its own.
Color PopupLeaderboard::TierColour(const std::string& icon) {
    static const std::pair<const char*, uint32_t> kColours[] = {
        {"tier_bronze", 0xcd7f32},   {"tier_silver", 0xc0c6d0},  {"tier_gold", 0xffc93c},
        {"tier_platinum", 0x7fe0d0}, {"tier_diamond", 0x5ad1ff}, {"tier_master", 0xb06cff},
        {"tier_legend", 0xff5a7a},
    };
    for (const auto& [name, hex] : kColours)
        if (icon == name) return Colors::FromHex(hex);
    return PanelBuilder::Palette::muted;
}

// --- building

const Template<RankItem>& PopupLeaderboard::RowTemplate() {
    // Built on first use and kept until the program ends, so the pointer that Build stores in
    // rankItemTemplate stays valid and panels can share it.
    static const Template<RankItem> row(
        "RankItem", [](GameObject& root) { return RankItem::Build(root, kRowSize, false); });
    return row;
}

PopupLeaderboard* PopupLeaderboard::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupLeaderboard>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), kCardSize);
    Transform* c = card->transform();
    PanelBuilder::TitleRibbon(card, "LEADERBOARD");

    // The tier: its badge, name and score range.
    const float tierY = kCardSize.y * 0.5f - 330.f;
    Image* badge = RewardWidgets::Piece("TierIcon", c, Vec2(176.f), Vec2(-334.f, tierY), P::muted, 88.f);
    panel->tierIcon = badge;
    Image* star = RewardWidgets::Piece("Star", badge->transform(), Vec2(120.f), Vec2(0.f), Colors::white);
    star->SetSprite("star");
    panel->tierLabel = PanelBuilder::Label("TierLabel", c, "", style.fontSize.title - 10, Vec2(600.f, 100.f),
                                           Vec2(110.f, tierY + 40.f), TextAnchor::MiddleLeft);
    panel->tierLabel->SetBold(true);
    panel->tierMinScoreLabel = PanelBuilder::Label("TierMin", c, "", style.fontSize.small, Vec2(200.f, 60.f),
                                                   Vec2(-90.f, tierY - 50.f), TextAnchor::MiddleLeft);
    panel->tierMinScoreLabel->SetColor(P::muted);
    // The bar and the upper score sit under one object, so UpdateTier can hide both at once when
    // there is no next tier.
    RectTransform* maxScores = UiFactory::CreateRect("MaxScores", c);
    maxScores->SetSizeDelta(Vec2(560.f, 60.f));
    maxScores->SetAnchoredPosition(Vec2(200.f, tierY - 50.f));
    panel->tierProgress =
        PanelBuilder::FillBar("TierBar", maxScores->transform(), Vec2(300.f, 36.f), Vec2(-60.f, 0.f));
    panel->tierMaxScoreLabel =
        PanelBuilder::Label("TierMax", maxScores->transform(), "", style.fontSize.small, Vec2(180.f, 60.f),
                            Vec2(190.f, 0.f), TextAnchor::MiddleLeft);
    panel->tierMaxScoreLabel->SetColor(P::muted);
    panel->maxScores = maxScores->gameObject();

    RectTransform* next = UiFactory::CreateRect("NextTierReward", c);
    next->SetSizeDelta(Vec2(800.f, 90.f));
    next->SetAnchoredPosition(Vec2(0.f, tierY - 170.f));
    PanelBuilder::Label("Caption", next->transform(), "Next tier reward:", style.fontSize.small,
                        Vec2(420.f, 90.f), Vec2(-170.f, 0.f), TextAnchor::MiddleRight)
        ->SetColor(P::muted);
    panel->tierReward = TierReward::Build(next->transform(), Vec2(200.f, 0.f));
    panel->nextTierReward = next->gameObject();

    // The list, with the player's card over its middle.
    const float viewY = tierY - 290.f - kViewSize.y * 0.5f;
    // With these sizes tierY is 590 and the view centres on -100, reaching from 300 down to -500.
    // The mask added below clips the rows to that area.
    Image* view = RewardWidgets::Piece("Scroll", c, kViewSize, Vec2(0.f, viewY), P::track, 30.f);
    view->SetRaycastTarget(true);
    view->gameObject()->AddComponent<RectMask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetAxes(false, true);
    scroll->SetMovementType(ScrollMovement::Unrestricted);
    RectTransform* content = UiFactory::CreateRect("Content", view->transform());
    // Pinned to the top edge with its pivot there, so the content grows downwards as the fitter
    // sets its height from the rows.
    content->SetAnchors(Vec2(0.f, 1.f), Vec2(1.f, 1.f));
    content->SetPivot(Vec2(0.5f, 1.f));
    content->SetSizeDelta(Vec2(0.f));
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetPadding(RectOffset{10.f, 10.f, 0.f, 0.f});
    // The column sets the width but leaves the height to the rows. Padding of 10 on each side of
    // the 900 wide view leaves 880, the width in kRowSize.
    column->SetChildControlSize(true, false);
    column->SetChildForceExpand(true, false);
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    scroll->SetContent(content);
    panel->scrollRect = scroll;
    panel->rankItemContainer = content;
    panel->rankItemTemplate = &RowTemplate();

    // A child of the card, not of the scrolled content, so it stays in place while the rows move
    // behind it. It is 40 wider and 20 taller than a row, enough to cover the one beneath.
    RectTransform* cardRoot = UiFactory::CreateRect("PlayerRank", c);
    cardRoot->SetAnchoredPosition(Vec2(0.f, viewY));
    panel->playerRank = RankItem::Build(*cardRoot->gameObject(), kRowSize + Vec2(40.f, 20.f), true);

    const float buttonsY = -kCardSize.y * 0.5f + 150.f;
    panel->continueButton = PanelBuilder::Button("Continue", c, "CONTINUE", Vec2(520.f, 160.f),
                                                 Vec2(0.f, buttonsY), P::green, P::greenShade);
    panel->addRankButton = PanelBuilder::Button(
        "AddRank", c, "", Vec2(520.f, 160.f), Vec2(0.f, buttonsY + 40.f), P::fill, Colors::FromHex(0x2f8fc0));
    // The button is made with an empty text; OnClimbEnd fills in the missing points through this
    // label.
    panel->addRankLabel = panel->addRankButton->GetComponentInChildren<Text>();
    panel->refuseAddRankButton = PanelBuilder::Button("NoThanks", c, "NO THANKS", Vec2(320.f, 90.f),
                                                      Vec2(0.f, buttonsY - 90.f), P::grey, P::greyShade);
    if (Text* label = panel->refuseAddRankButton->GetComponentInChildren<Text>())
        label->SetFontSize(style.fontSize.small);
    // All three start inactive, and OnClimbEnd shows those that fit the outcome.
    for (ZEButton* button :
         {panel->continueButton.get(), panel->addRankButton.get(), panel->refuseAddRankButton.get()}) {
        if (auto* anim = button->GetComponent<ButtonAnim>()) anim->showAnimType = ShowAnimType::FromScale;
        button->gameObject()->SetActive(false);
    }
    Ref<PopupLeaderboard> self(panel);
    // Continue and refuse share this handler: the score is already booked by then, so declining
    // the ad just closes the panel.
    auto close = [self] {
        if (self) self->Close();
    };
    panel->continueButton->onClick.AddListener(panel, close);
    panel->refuseAddRankButton->onClick.AddListener(panel, close);
    panel->addRankButton->onClick.AddListener(panel, [self] {
        if (self) self->AddRank();
    });
    PanelBuilder::PopupSlide(*panel, card);
    return panel;
}

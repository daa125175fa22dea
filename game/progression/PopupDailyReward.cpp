/*
 * Shows a strip of daily rewards and keeps it in step with the clock and the user's record.
 * OnAppear gives the tiles their rewards and a refresh callback; that callback, the one-second
 * tick and SkipDay all end in UpdateTimer, which works out the tile states afresh. The panel keeps
 * no claim state of its own: lastDailyRewardClaimTime decides whether a claim is open, and
 * dailyRewardClaimedCount which tile it is for. This class never raises the count itself.
 */
#include "game/progression/PopupDailyReward.h"

#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/ConfigManager.h"
#include "game/core/CoreEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/progression/RewardClock.h"
#include "game/progression/RewardWidgets.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacement.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

namespace {
constexpr Vec2 kCardSize{980.f, 1560.f};
constexpr Vec2 kTileSize{270.f, 320.f};
constexpr float kTileGap = 34.f;
}  // namespace

void PopupDailyReward::Show() {
    auto gui = Singleton<GUIManager>::Instance();
    if (!gui) return;
    auto* panel = dynamic_cast<PopupDailyReward*>(gui->NewPanel(UiPanelType::PopupDailyReward));
    if (!panel) return;
    _instance = panel;
    panel->OnAppear();
}

// When the date moves forward at least one field grows. From 31 January to 1 February the day
// falls from 31 to 1 but the month rises, so the answer is true. Without a GameManager nothing is
// claimable.
bool PopupDailyReward::IsClaimable() {
    auto gm = Singleton<GameManager>::Instance();
    if (!gm) return false;
    const DateTime now = DateTime::Now();
    const DateTime& last = gm->data.user.lastDailyRewardClaimTime;
    return now.Day() > last.Day() || now.Month() > last.Month() || now.Year() > last.Year();
}

int PopupDailyReward::GetRemainTime() {
    return RewardClock::ClampToInt(RewardClock::SecondsToMidnight(DateTime::Now()));
}

void PopupDailyReward::OnAppear() {
    UIPanel::OnAppear();
    auto config = Singleton<ConfigManager>::Instance();
    // A named empty list lets the reference below bind to either choice without copying the
    // config's list.
    const std::vector<int32_t> empty;
    const auto& values = config ? config->gameCfg.extraFeatureConfig.dailyRewardCoinRewardValues : empty;
    Ref<PopupDailyReward> self(this);
    auto refresh = [self] {
        if (self) self->UpdateTimer();
    };
    for (int i = 0; i < kDays; ++i) {
        if (!dailyRewardItems[i]) continue;
        if (i < kDays - 1)
            // The loader checks the list is long enough; a short one pays nothing rather than reading past
            // it.
            dailyRewardItems[i]->InitCoin(i < static_cast<int>(values.size()) ? values[i] : 0, refresh);
        else
            dailyRewardItems[i]->InitGift(refresh);
    }
    UpdateTimer();
}

void PopupDailyReward::OnDisappear() {
    UIPanel::OnDisappear();
    if (_instance.get() == this) _instance.Reset();
}

void PopupDailyReward::RegisterEvent() {
    // The tick moves the countdown on, and also opens the next tile at midnight if the popup is
    // left showing.
    if (auto* ev = CoreEvents::Instance())
        ev->OnEverySecondTick.AddListener(this, &PopupDailyReward::UpdateTimer);
}

void PopupDailyReward::UnregisterEvent() {
    if (auto* ev = CoreEvents::Existing())
        ev->OnEverySecondTick.RemoveListener(this, &PopupDailyReward::UpdateTimer);
}

void PopupDailyReward::UpdateTimer() {
    auto gm = Singleton<GameManager>::Instance();
    if (!gm) return;
    const bool c = IsClaimable();
    if (claimable) claimable->SetActive(c);
    if (notClaimable) notClaimable->SetActive(!c);
    if (!c && timer) timer->SetText(Utils::ToTimeFormat(GetRemainTime()));
    // The count wraps round the strip: 9 claims give k = 2, so tiles 0 and 1 read Claimed and tile
    // 2 is next. After 7 claims k is 0 and the whole strip reads unclaimed again.
    const int k = gm->data.user.dailyRewardClaimedCount % kDays;
    using Status = DailyRewardItem::Status;
    for (int i = 0; i < kDays; ++i) {
        if (!dailyRewardItems[i]) continue;
        Status status = Status::NotClaimable;
        if (i < k) status = Status::Claimed;
        // The next tile opens only while c holds; until then it stays NotClaimable, like the tiles
        // after it.
        if (i == k && c) status = Status::Claimable;
        dailyRewardItems[i]->SetStatus(status);
    }
}

void PopupDailyReward::SkipDay() {
    auto ads = Singleton<AdManager>::Instance();
    if (!ads) return;
    Ref<PopupDailyReward> self(this);
    ads->ShowRewardedAds(AdPlacement::SkipDailyRewardDay, [self] {
        auto gm = Singleton<GameManager>::Instance();
        // Resetting the time makes IsClaimable true at once, while the untouched count keeps the
        // place in the strip. This comes before the panel check, so the skip counts even if the
        // popup has gone.
        if (gm) gm->data.user.lastDailyRewardClaimTime = DateTime::MinValue();
        if (self) self->UpdateTimer();
    });
}

PopupDailyReward* PopupDailyReward::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupDailyReward>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), kCardSize);
    Transform* c = card->transform();
    PanelBuilder::TitleRibbon(card, "DAILY REWARD");
    RewardWidgets::CloseButton(card, *panel);

    PanelBuilder::Label("Subtitle", c, "Come back every day for a new reward!", style.fontSize.small,
                        Vec2(880.f, 70.f), Vec2(0.f, kCardSize.y * 0.5f - 250.f))
        ->SetColor(P::muted);

    // Days 1-6 in two rows of three, day 7 across the width below them.
    const float top = kCardSize.y * 0.5f - 280.f - kTileSize.y * 0.5f - 20.f;
    // Columns centre on -304, 0 and 304, and rows on 320 and -34.
    for (int i = 0; i < kDays - 1; ++i) {
        const int row = i / 3, col = i % 3;
        const Vec2 at((col - 1) * (kTileSize.x + kTileGap), top - row * (kTileSize.y + kTileGap));
        panel->dailyRewardItems[i] = DailyRewardItem::Build(c, i + 1, kTileSize, at);
    }
    // Three tiles and two gaps make 878 pixels. This tile is 40 shorter than the others, so its
    // centre is raised by 20 to keep the same 34 pixel gap above it.
    const Vec2 wide(3.f * kTileSize.x + 2.f * kTileGap, kTileSize.y - 40.f);
    panel->dailyRewardItems[kDays - 1] =
        DailyRewardItem::Build(c, kDays, wide, Vec2(0.f, top - 2.f * (kTileSize.y + kTileGap) + 20.f));

    const float footer = -kCardSize.y * 0.5f + 150.f;
    RectTransform* ready = UiFactory::CreateRect("Claimable", c);
    ready->SetSizeDelta(Vec2(880.f, 200.f));
    ready->SetAnchoredPosition(Vec2(0.f, footer));
    PanelBuilder::Label("Hint", ready->transform(), "Tap today's reward to claim it!", style.fontSize.body,
                        Vec2(880.f, 90.f), Vec2(0.f))
        ->SetColor(P::accent);
    panel->claimable = ready->gameObject();

    // Takes the same footer place as the Claimable box, since UpdateTimer shows one and hides the
    // other.
    RectTransform* wait = UiFactory::CreateRect("NotClaimable", c);
    wait->SetSizeDelta(Vec2(880.f, 200.f));
    wait->SetAnchoredPosition(Vec2(0.f, footer));
    PanelBuilder::Label("Caption", wait->transform(), "Next reward in", style.fontSize.small,
                        Vec2(420.f, 60.f), Vec2(-220.f, 40.f))
        ->SetColor(P::muted);
    // Left empty here; UpdateTimer writes the text when no claim is open.
    panel->timer = PanelBuilder::Label("Timer", wait->transform(), "", style.fontSize.title - 10,
                                       Vec2(420.f, 100.f), Vec2(-220.f, -40.f));
    panel->timer->SetBold(true);
    panel->skipButton = PanelBuilder::Button("Skip", wait->transform(), "SKIP (AD)", Vec2(400.f, 150.f),
                                             Vec2(220.f, 0.f), P::green, P::greenShade);
    Ref<PopupDailyReward> self(panel);
    panel->skipButton->onClick.AddListener(panel, [self] {
        if (self) self->SkipDay();
    });
    panel->notClaimable = wait->gameObject();

    PanelBuilder::PopupSlide(*panel, card);
    return panel;
}

/*
 * Offers a coin gift that comes back after an interval of play, and shows either the gift or a
 * countdown to it. _claimable decides which of the two roots is in use and whether a claim may
 * pay. The one-second tick calls UpdateTimer, which moves from countdown to gift when the time
 * runs below zero. Both claims clear the flag, restart the timer and close the popup.
 */
#include "game/progression/PopupOnlineReward.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/ConfigManager.h"
#include "game/core/CoreEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/progression/RewardWidgets.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacement.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

namespace {
constexpr Vec2 kCardSize{900.f, 1120.f};

const ExtraFeatureConfig* Extra() {
    auto config = Singleton<ConfigManager>::Instance();
    return config ? &config->gameCfg.extraFeatureConfig : nullptr;
}
}  // namespace

void PopupOnlineReward::Show() {
    if (auto* panel = GUIManager::NewPanelAs(UiPanelType::PopupOnlineReward, _instance)) panel->OnAppear();
}

// Counts on the engine clock, not the calendar. With the last claim at 100 and an interval of 300,
// a clock of 400.4 gives -0.4, which rounds to 0 and still waits; 400.6 rounds to -1 and is ready.
// A missing GameManager or config also gives -1.
int PopupOnlineReward::GetRemainTime() {
    auto gm = Singleton<GameManager>::Instance();
    const ExtraFeatureConfig* extra = Extra();
    if (!gm || !extra) return -1;
    const double remain =
        static_cast<double>(gm->lastClaimOnlineGiftTime) - Time::timeAsDouble() + extra->onlineRewardInterval;
    return static_cast<int>(std::nearbyint(remain));  // the default rounding: halves to even
}

// Stamps the same clock that GetRemainTime subtracts from, so a full interval starts now.
void PopupOnlineReward::ResetGiftTimer() {
    if (auto gm = Singleton<GameManager>::Instance()) gm->lastClaimOnlineGiftTime = Time::time();
}

void PopupOnlineReward::OnAppear() {
    UIPanel::OnAppear();
    const ExtraFeatureConfig* extra = Extra();
    _rewardValue = extra ? extra->onlineRewardValue : 0;
    if (rewardValueTxt) rewardValueTxt->SetText(Utils::ToFormatString(_rewardValue));
    // Opening passes true so that the right side grows in directly, with no shrinking of the side
    // that was never shown.
    if (GetRemainTime() < 0)
        ShowGift(true);
    else
        HideGift(true);
    // Fills in the countdown without waiting for a tick; if the gift is showing, the call returns
    // at once.
    UpdateTimer();
}

void PopupOnlineReward::OnDisappear() {
    UIPanel::OnDisappear();
    if (_instance.get() == this) _instance.Reset();
}

void PopupOnlineReward::RegisterEvent() {
    if (auto* ev = CoreEvents::Instance())
        ev->OnEverySecondTick.AddListener(this, &PopupOnlineReward::UpdateTimer);
}

void PopupOnlineReward::UnregisterEvent() {
    if (auto* ev = CoreEvents::Existing())
        ev->OnEverySecondTick.RemoveListener(this, &PopupOnlineReward::UpdateTimer);
}

void PopupOnlineReward::UpdateTimer() {
    if (_claimable) return;
    const int s = GetRemainTime();
    if (s < 0) {
        // The gift became ready while the popup was open, so the swap is animated. ShowGift sets
        // _claimable, which stops later ticks from starting it again.
        ShowGift(false);
        return;
    }
    if (timer) timer->SetText(Utils::ToTimeFormatCompact(s));
}

void PopupOnlineReward::ShowGift(bool isInit) {
    // Set before the animation, so a claim is accepted while the gift is still growing.
    _claimable = true;
    Swap(notClaimableRoot.get(), claimableRoot.get(), isInit);
}

void PopupOnlineReward::HideGift(bool isInit) {
    _claimable = false;
    Swap(claimableRoot.get(), notClaimableRoot.get(), isInit);
}

// Exchanges the two roots in two stages: the old one shrinks to nothing, then the new one grows
// from nothing, each over kSwapSeconds. On opening, or with no old root, only the second stage
// runs.
void PopupOnlineReward::Swap(GameObject* from, GameObject* to, bool isInit) {
    auto grow = [](Ref<GameObject> hidden, Ref<GameObject> shown) {
        if (hidden) hidden->SetActive(false);
        if (!shown) return;
        shown->SetActive(true);
        Transform* t = shown->transform();
        // Ends any earlier scale tween on this root; two running together would fight over its
        // scale.
        Tweens::Kill(t);
        t->SetLocalScale(Vec3(0.f));
        Tweens::Scale(t, 1.f, kSwapSeconds).SetUpdate(true);
    };
    // Held as Refs because the second stage runs later, when the popup may already be gone.
    Ref<GameObject> hidden(from), shown(to);
    if (isInit || !from) {
        grow(hidden, shown);
        return;
    }
    from->SetActive(true);
    if (to) to->SetActive(false);
    Transform* t = from->transform();
    Tweens::Kill(t);
    // Starts the shrink from full size even if a killed tween left the root part-way.
    t->SetLocalScale(Vec3(1.f));
    Tweens::Scale(t, 0.f, kSwapSeconds).SetUpdate(true).OnComplete([grow, hidden, shown] {
        grow(hidden, shown);
    });
}

void PopupOnlineReward::Claim() {
    if (!_claimable) return;
    if (auto* gm = Gm()) gm->AddMoney(_rewardValue);
    // Cleared before Close, so neither a second press nor a late ad callback can pay the same
    // gift.
    _claimable = false;
    ResetGiftTimer();
    Close();
}

void PopupOnlineReward::ClaimAds() {
    if (!_claimable) return;
    auto ads = Singleton<AdManager>::Instance();
    if (!ads) return;
    Ref<PopupOnlineReward> self(this);
    // The flag is cleared only inside the callback, so an ad that does not pay leaves the gift
    // claimable.
    ads->ShowRewardedAds(AdPlacement::ClaimOnlineGiftAds, [self] {
        // Once per gift: a plain claim in between has already paid it.
        if (!self || !self->_claimable) return;
        self->_claimable = false;
        if (auto gm = Singleton<GameManager>::Instance()) gm->AddMoney(self->_rewardValue * kAdMultiplier);
        ResetGiftTimer();
        self->Close();
    });
}

PopupOnlineReward* PopupOnlineReward::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupOnlineReward>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), kCardSize);
    Transform* c = card->transform();
    PanelBuilder::TitleRibbon(card, "ONLINE GIFT");
    RewardWidgets::CloseButton(card, *panel);

    // Each state has its own root stretched over the card, so positions in both are measured from
    // the card's centre and Swap can toggle a whole state at once.
    RectTransform* ready = UiFactory::CreateStretched("Claimable", c);
    Transform* r = ready->transform();
    PanelBuilder::Label("Caption", r, "Thanks for playing! Here is a gift.", style.fontSize.small,
                        Vec2(800.f, 70.f), Vec2(0.f, 300.f))
        ->SetColor(P::muted);
    RewardWidgets::Piece("Glow", r, Vec2(300.f), Vec2(0.f, 90.f), Colors::FromHex(0xffc93c, 0.25f), 150.f);
    RewardWidgets::GiftIcon(r, 240.f, Vec2(0.f, 100.f));
    RewardWidgets::CoinIcon(r, 80.f, Vec2(-90.f, -110.f));
    panel->rewardValueTxt = PanelBuilder::Label("Value", r, "", style.fontSize.title, Vec2(300.f, 100.f),
                                                Vec2(60.f, -110.f), TextAnchor::MiddleLeft);
    panel->rewardValueTxt->SetBold(true);
    panel->claimButton = PanelBuilder::Button("Claim", r, "CLAIM", Vec2(360.f, 150.f), Vec2(-195.f, -360.f),
                                              P::grey, P::greyShade);
    panel->claimAdsButton = PanelBuilder::Button("ClaimAds", r, "x3 (AD)", Vec2(360.f, 150.f),
                                                 Vec2(195.f, -360.f), P::green, P::greenShade);
    panel->claimableRoot = ready->gameObject();

    RectTransform* wait = UiFactory::CreateStretched("NotClaimable", c);
    Transform* w = wait->transform();
    RewardWidgets::GiftIcon(w, 240.f, Vec2(0.f, 150.f));
    RewardWidgets::Piece("Veil", w, Vec2(280.f), Vec2(0.f, 150.f), Colors::FromHex(0x2b2d5c, 0.55f), 40.f);
    PanelBuilder::Label("Caption", w, "Your next gift is ready in", style.fontSize.body, Vec2(800.f, 80.f),
                        Vec2(0.f, -80.f))
        ->SetColor(P::muted);
    panel->timer =
        PanelBuilder::Label("Timer", w, "", style.fontSize.huge, Vec2(800.f, 150.f), Vec2(0.f, -220.f));
    panel->timer->SetBold(true);
    panel->timer->SetColor(P::accent);
    // Build does not choose which root is visible; OnAppear does, through ShowGift or HideGift.
    panel->notClaimableRoot = wait->gameObject();

    RewardWidgets::FinishClaimPopup(*panel, card);
    return panel;
}

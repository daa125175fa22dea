/*
 * Shows a fixed coin gift that can be taken plainly or multiplied by watching a rewarded ad.
 * OnAppear resets the amount and the claimed flag, and both ways of claiming meet in Pay, which
 * adds the coins and closes the popup.
 */
#include "game/progression/PopupOfflineReward.h"

#include "engine/ui/UiStyle.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/progression/RewardWidgets.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacement.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

namespace {
constexpr Vec2 kCardSize{900.f, 1040.f};
}

void PopupOfflineReward::Show() {
    if (auto* panel = GUIManager::NewPanelAs(UiPanelType::PopupOfflineReward, _instance)) panel->OnAppear();
}

void PopupOfflineReward::OnAppear() {
    UIPanel::OnAppear();
    _reward = kReward;
    _claimed = false;
    if (rewardTxt) rewardTxt->SetText(Utils::ToFormatString(_reward));
}

void PopupOfflineReward::OnDisappear() {
    UIPanel::OnDisappear();
    // Leaves the reference alone if another panel has taken it over.
    if (_instance.get() == this) _instance.Reset();
}

void PopupOfflineReward::Pay(int coins) {
    if (_claimed) return;
    // Set before the coins are added and the popup closes, so any later call finds the gift taken.
    // An ad that finishes after a plain claim therefore pays nothing more.
    _claimed = true;
    if (auto* gm = Gm()) gm->AddMoney(coins);
    Close();
}

void PopupOfflineReward::Claim() { Pay(_reward); }

void PopupOfflineReward::ClaimAds() {
    if (_claimed) return;
    auto ads = Singleton<AdManager>::Instance();
    if (!ads) return;
    Ref<PopupOfflineReward> self(this);
    // _claimed stays false while the ad runs, so an ad that never pays leaves the plain claim
    // open. When it does pay, 1000 * 2 gives 2000 coins through the same once-only check.
    ads->ShowRewardedAds(AdPlacement::ClaimOfflineRewardAds, [self] {
        if (self) self->Pay(self->_reward * kAdMultiplier);
    });
}

PopupOfflineReward* PopupOfflineReward::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupOfflineReward>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), kCardSize);
    Transform* c = card->transform();
    PanelBuilder::TitleRibbon(card, "WELCOME BACK!");
    PanelBuilder::Label("Caption", c, "The props kept your coins safe while you were away.",
                        style.fontSize.small, Vec2(780.f, 140.f), Vec2(0.f, 250.f))
        ->SetWrap(true);
    RewardWidgets::Piece("Glow", c, Vec2(300.f), Vec2(0.f, 40.f), Colors::FromHex(0xffc93c, 0.25f), 150.f);
    RewardWidgets::CoinIcon(c, 150.f, Vec2(-60.f, 70.f));
    RewardWidgets::CoinIcon(c, 150.f, Vec2(60.f, 20.f));
    panel->rewardTxt =
        PanelBuilder::Label("Value", c, "", style.fontSize.huge, Vec2(600.f, 150.f), Vec2(0.f, -150.f));
    panel->rewardTxt->SetBold(true);
    panel->rewardTxt->SetColor(P::accent);
    panel->claimButton = PanelBuilder::Button("Claim", c, "CLAIM", Vec2(360.f, 150.f), Vec2(-195.f, -370.f),
                                              P::grey, P::greyShade);
    panel->claimAdsButton = PanelBuilder::Button("ClaimAds", c, "x2 (AD)", Vec2(360.f, 150.f),
                                                 Vec2(195.f, -370.f), P::green, P::greenShade);
    RewardWidgets::FinishClaimPopup(*panel, card);
    return panel;
}

/*
 * Shows and pays one tier's reward. Build makes both icons and an empty label, InitCoin or
 * InitGift then picks the icon and text, and ClaimReward pays according to the type set last. An
 * Init call is therefore needed before the object is shown.
 */
#include "game/progression/TierReward.h"

#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/progression/RewardWidgets.h"
#include "game/ui/PanelBuilder.h"

void TierReward::InitCoin(int value) {
    _rewardType = RewardType::Coin;
    _coinValue = value;
    if (coin) coin->SetActive(true);
    if (gift) gift->SetActive(false);
    if (valueLabel) valueLabel->SetText(Utils::ToFormatString(value));
}

void TierReward::InitGift() {
    _rewardType = RewardType::Gift;
    if (coin) coin->SetActive(false);
    if (gift) gift->SetActive(true);
    if (valueLabel) valueLabel->SetText("GIFT");
}

void TierReward::ClaimReward() {
    // The type decides, not the amount: InitGift leaves an earlier _coinValue in place, and this
    // test keeps it from being paid. No payment is remembered, so a second call adds the coins
    // again.
    if (_rewardType != RewardType::Coin) return;
    if (auto* gm = Gm()) gm->AddMoney(_coinValue);
}

TierReward* TierReward::Build(Transform* parent, Vec2 position) {
    const UiStyle& style = UiStyle::Current();
    RectTransform* rt = UiFactory::CreateRect("TierReward", parent);
    rt->SetSizeDelta(Vec2(300.f, 90.f));
    rt->SetAnchoredPosition(position);
    auto* reward = rt->gameObject()->AddComponent<TierReward>();
    // Both icons share one place. The coin ends at -65 and the gift at -62, and the left-aligned
    // value starts at -60, just beside either.
    reward->coin = RewardWidgets::CoinIcon(rt->transform(), 70.f, Vec2(-100.f, 0.f));
    reward->gift = RewardWidgets::GiftIcon(rt->transform(), 76.f, Vec2(-100.f, 0.f));
    reward->valueLabel = PanelBuilder::Label("Value", rt->transform(), "", style.fontSize.body,
                                             Vec2(220.f, 90.f), Vec2(50.f, 0.f), TextAnchor::MiddleLeft);
    reward->valueLabel->SetBold(true);
    reward->valueLabel->SetColor(PanelBuilder::Palette::accent);
    return reward;
}

/*
 * A chest that hides a coin or gift prize until it is tapped. Build creates the button and both
 * prize views, and InitCoin or InitGift readies the chest for a visit with its prize type and
 * callback. A tap leads to Claim, which swaps the button for the prize and reports it once.
 * PeekReward shows the prize without claiming it, and HideReward takes that view back.
 */
#include "game/progression/ChestItem.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/Utils.h"
#include "game/progression/RewardWidgets.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

void ChestItem::Init(RewardType type, std::function<void()> onClaim) {
    _rewardType = type;
    _onClaim = std::move(onClaim);
    // Reopens the chest for claiming; until the next Init, a claimed chest ignores further taps.
    _claimed = false;
    // The room is reused: the prize views of the last visit go before the chest closes again.
    if (coin) coin->SetActive(false);
    if (giftIcon) giftIcon->SetActive(false);
    // Undoes the faded alpha and the disabled button that a peek may have left behind.
    if (canvasGroup) canvasGroup->SetAlpha(1.f);
    if (chestButton) {
        chestButton->SetInteractable(true);
        chestButton->Show(false);
    }
}

void ChestItem::InitCoin(int value, std::function<void()> onClaim) {
    if (coinValue) coinValue->SetText(Utils::ToFormatString(value));
    Init(RewardType::Coin, std::move(onClaim));
}

void ChestItem::InitGift(std::function<void()> onClaim) { Init(RewardType::Gift, std::move(onClaim)); }

GameObject* ChestItem::PrizeView() const {
    // May be null when the view was never assigned, so callers check the result.
    return _rewardType == RewardType::Gift ? giftIcon.get() : coin.get();
}

void ChestItem::Claim() {
    if (_claimed) return;
    // A peeked chest has its button disabled, so a claim is refused until HideReward or Init
    // enables it again.
    if (chestButton && !chestButton->interactable()) return;
    if (chestButton) chestButton->Hide(false);
    if (GameObject* prize = PrizeView()) {
        prize->SetActive(true);
        Transform* t = prize->transform();
        // Ends a reveal still running on this view, which would otherwise compete with the new one
        // for the scale.
        Tweens::Kill(t);
        // The reveal grows from zero to full size, so the start value has to be set before the
        // tween is made.
        t->SetLocalScale(Vec3(0.f));
        Tweens::Scale(t, 1.f, kRevealSeconds).SetEase(Ease::OutBack).SetUpdate(true);
    }
    // Set before the callback runs, so a callback that leads back into Claim returns at the first
    // check and the prize is not reported twice.
    _claimed = true;
    if (_onClaim) _onClaim();
}

// Leaves the claimed flag and the callback alone, so this ends a peek but does not make a claimed
// chest claimable again. Nor does it show a button that Claim has hidden; Init does that.
void ChestItem::HideReward() {
    if (chestButton) chestButton->SetInteractable(true);
    if (canvasGroup) canvasGroup->SetAlpha(1.f);
    if (coin) coin->SetActive(false);
    if (giftIcon) giftIcon->SetActive(false);
}

void ChestItem::PeekReward() {
    if (chestButton) chestButton->SetInteractable(false);
    if (canvasGroup) canvasGroup->SetAlpha(kPeekAlpha);
    if (GameObject* prize = PrizeView()) {
        prize->SetActive(true);
        // A reveal may have left the view at a partial scale, and a peek shows it at full size
        // without a tween.
        prize->transform()->SetLocalScale(Vec3(1.f));
    }
}

ChestItem* ChestItem::Build(Transform* parent, Vec2 size, Vec2 position) {
    const UiStyle& style = UiStyle::Current();
    using C = RewardWidgets::Colours;
    RectTransform* rt = UiFactory::CreateRect("Chest", parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    auto* item = rt->gameObject()->AddComponent<ChestItem>();
    item->canvasGroup = rt->gameObject()->AddComponent<CanvasGroup>();
    Transform* t = rt->transform();
    RewardWidgets::Piece("Plate", t, size, Vec2(0.f), C::slotA, style.cornerRadius);

    item->chestButton = PanelBuilder::Button("ChestButton", t, "", size - Vec2(20.f), Vec2(0.f), C::slotB,
                                             PanelBuilder::Palette::shade);
    // The smaller side sets the icon size, so it fits a plate of either proportion: 200 by 260
    // gives 140.
    RewardWidgets::ChestIcon(item->chestButton->transform()->Find("Face"), std::min(size.x, size.y) * 0.7f);
    if (auto* anim = item->chestButton->GetComponent<ButtonAnim>()) {
        anim->showAnimType = ShowAnimType::FromScale;
        anim->hideAnimType = HideAnimType::ToScale;
        anim->targetScale = 0.f;
        anim->hideAnimTime = 0.2f;
        anim->showAnimTime = 0.25f;
    }

    RectTransform* coinView = UiFactory::CreateRect("CoinPrize", t);
    coinView->SetSizeDelta(size);
    // Sizes and offsets follow the plate's height: at 260 the icon is 117 high and sits 31.2 above
    // the centre, with the label 78 below it.
    RewardWidgets::CoinIcon(coinView->transform(), size.y * 0.45f, Vec2(0.f, size.y * 0.12f));
    item->coinValue = PanelBuilder::Label("Value", coinView->transform(), "", style.fontSize.body,
                                          Vec2(size.x, 70.f), Vec2(0.f, -size.y * 0.3f));
    item->coinValue->SetBold(true);
    item->coin = coinView->gameObject();
    // Both prize views start inactive; Claim or PeekReward activates the one that matches the
    // reward type.
    coinView->gameObject()->SetActive(false);

    RectTransform* giftView = UiFactory::CreateRect("GiftPrize", t);
    giftView->SetSizeDelta(size);
    RewardWidgets::GiftIcon(giftView->transform(), size.y * 0.5f, Vec2(0.f, size.y * 0.1f));
    PanelBuilder::Label("Value", giftView->transform(), "GIFT", style.fontSize.body, Vec2(size.x, 70.f),
                        Vec2(0.f, -size.y * 0.3f))
        ->SetBold(true);
    item->giftIcon = giftView->gameObject();
    giftView->gameObject()->SetActive(false);

    // The listener holds a Ref and tests it, so a click that arrives after the chest is destroyed
    // does nothing.
    Ref<ChestItem> self(item);
    item->chestButton->onClick.AddListener(item, [self] {
        if (self) self->Claim();
    });
    return item;
}

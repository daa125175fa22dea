/*
 * Runs one prize slot of a wheel. Build creates the disc with both icons, an Init call picks the
 * prize it shows, and Claim pays it. While the wheel turns, the slot travels with it as a child
 * but keeps its own content upright.
 */
#include "game/progression/WheelItem.h"

#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/progression/RewardWidgets.h"
#include "game/ui/PanelBuilder.h"

void WheelItem::InitCoin(int value) {
    type = RewardType::Coin;
    _value = value;
    if (coin) coin->SetActive(true);
    if (gift) gift->SetActive(false);
    if (valueText) valueText->SetText(Utils::ToFormatString(value));
}

void WheelItem::InitGift() {
    type = RewardType::Gift;
    if (coin) coin->SetActive(false);
    if (gift) gift->SetActive(true);
    if (valueText) valueText->SetText("GIFT");
}

void WheelItem::Claim() {
    // A gift adds no money, even if _value still holds an amount from an earlier InitCoin.
    if (type != RewardType::Coin) return;
    if (auto* gm = Gm()) gm->AddMoney(_value);
}

void WheelItem::LateUpdate() {
    // Cancels the parent's turn: with the wheel at 30 degrees the slot gets -30, so icon and text
    // stay level. Done in LateUpdate, it follows a turn made in the same frame's Update.
    if (Transform* wheel = transform()->parent())
        transform()->SetLocalRotation(glm::inverse(wheel->localRotation()));
}

WheelItem* WheelItem::Build(Transform* parent, float size, Vec2 position, const Color& colour) {
    const UiStyle& style = UiStyle::Current();
    // Half the size as radius makes the slot a circle. At size 200 the coin spans -18 to 66 and
    // the value's box -73 to -23, so they do not touch.
    Image* disc = RewardWidgets::Piece("Slot", parent, Vec2(size), position, colour, size * 0.5f);
    auto* item = disc->gameObject()->AddComponent<WheelItem>();
    Transform* t = disc->transform();
    item->coin = RewardWidgets::CoinIcon(t, size * 0.42f, Vec2(0.f, size * 0.12f));
    item->gift = RewardWidgets::GiftIcon(t, size * 0.5f, Vec2(0.f, size * 0.1f));
    item->valueText = PanelBuilder::Label("Value", t, "", style.fontSize.small - 4, Vec2(size, 50.f),
                                          Vec2(0.f, -size * 0.24f));
    item->valueText->SetBold(true);
    return item;
}

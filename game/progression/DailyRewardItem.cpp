/*
 * Builds the tile of one reward day and pays it out. Build leaves the tile closed and without a
 * value; InitCoin or InitGift then gives it its prize, and SetStatus opens or closes it for
 * pressing. A press goes through the button's listener to Claim, which changes the user data first
 * and calls back to the owner last.
 */
#include "game/progression/DailyRewardItem.h"

#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/progression/RewardWidgets.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

namespace {
constexpr float kGlow = 14.f;  // how far the claimable frame stands out around the tile
}

void DailyRewardItem::InitCoin(int value, std::function<void()> onClaim) {
    type = RewardType::Coin;
    _coinValue = value;
    _onClaim = std::move(onClaim);
    UpdateVisual();
}

void DailyRewardItem::InitGift(std::function<void()> onClaim) {
    type = RewardType::Gift;
    _onClaim = std::move(onClaim);
    UpdateVisual();
}

// Both prize views exist on every tile and the type picks one, so a tile can be initialised again
// with the other kind.
void DailyRewardItem::UpdateVisual() {
    if (coin) coin->SetActive(type == RewardType::Coin);
    if (gift) gift->SetActive(type == RewardType::Gift);
    if (coinVal) coinVal->SetText(type == RewardType::Coin ? Utils::ToFormatString(_coinValue) : "GIFT");
}

// Only this method writes _status, which keeps the button and both markers in step with it.
// NotClaimable hides both markers.
void DailyRewardItem::SetStatus(Status status) {
    _status = status;
    if (button) button->SetInteractable(status == Status::Claimable);
    if (claimable) claimable->SetActive(status == Status::Claimable);
    if (claimed) claimed->SetActive(status == Status::Claimed);
}

void DailyRewardItem::Claim() {
    if (_status != Status::Claimable) return;
    auto* gm = Gm();
    if (!gm) return;
    if (type == RewardType::Coin) gm->AddMoney(_coinValue);
    // Status, count and time are written before the callback runs, so whatever it refreshes reads
    // the claim as done, and a second Claim from inside it stops at the status check.
    SetStatus(Status::Claimed);
    gm->data.user.dailyRewardClaimedCount += 1;
    gm->data.user.lastDailyRewardClaimTime = DateTime::Now();
    if (_onClaim) _onClaim();
}

DailyRewardItem* DailyRewardItem::Build(Transform* parent, int dayNumber, Vec2 size, Vec2 position) {
    const UiStyle& style = UiStyle::Current();
    using C = RewardWidgets::Colours;
    RectTransform* rt = UiFactory::CreateRect("Day" + std::to_string(dayNumber), parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    auto* item = rt->gameObject()->AddComponent<DailyRewardItem>();
    Transform* t = rt->transform();

    // Twice kGlow is added because the size spans both sides: a 200 x 240 tile gets a 228 x 268
    // frame.
    Image* glow = RewardWidgets::Piece("Claimable", t, size + Vec2(2.f * kGlow), Vec2(0.f, -4.f),
                                       PanelBuilder::Palette::accent, style.cornerRadius + kGlow);
    item->claimable = glow->gameObject();

    const bool last = dayNumber == 7;
    item->button = PanelBuilder::Button("Button", t, "", size, Vec2(0.f), last ? C::slotB : C::slotA,
                                        PanelBuilder::Palette::shade);
    Transform* face = item->button->transform()->Find("Face");
    PanelBuilder::Label("DayLabel", face, "DAY " + std::to_string(dayNumber), style.fontSize.small - 4,
                        Vec2(size.x, 56.f), Vec2(0.f, size.y * 0.5f - 44.f))
        ->SetColor(PanelBuilder::Palette::muted);
    // Taken from the shorter side so the icon fits wide and tall tiles alike: 200 x 240 gives a
    // coin of 84 and a gift of about 92.
    const float icon = std::min(size.x, size.y) * 0.42f;
    item->coin = RewardWidgets::CoinIcon(face, icon, Vec2(0.f, 4.f));
    item->gift = RewardWidgets::GiftIcon(face, icon * 1.1f, Vec2(0.f, 4.f));
    item->coinVal = PanelBuilder::Label("Value", face, "", style.fontSize.body - 6, Vec2(size.x, 64.f),
                                        Vec2(0.f, -size.y * 0.5f + 50.f));
    item->coinVal->SetBold(true);

    // The claimed marker darkens the tile and stamps it.
    Image* veil = RewardWidgets::Piece("Claimed", t, size, Vec2(0.f, 7.f), Colors::FromHex(0x101030, 0.6f),
                                       style.cornerRadius * 1.5f);
    Image* stamp =
        RewardWidgets::Piece("Stamp", veil->transform(), Vec2(size.x - 30.f, 70.f), Vec2(0.f), C::done, 35.f);
    PanelBuilder::Label("Text", stamp->transform(), "CLAIMED", style.fontSize.small - 6, Vec2(size.x, 70.f),
                        Vec2(0.f))
        ->SetBold(true);
    item->claimed = veil->gameObject();

    Ref<DailyRewardItem> self(item);
    item->button->onClick.AddListener(item, [self] {
        if (self) self->Claim();
    });
    // _status already starts as NotClaimable, but the button and markers have not been set to
    // match it until this call.
    item->SetStatus(Status::NotClaimable);
    return item;
}

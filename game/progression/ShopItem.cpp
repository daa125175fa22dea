/*
 * Runs a shop tile and the purchase rules behind it. The free functions work on the saved user
 * record by outfit id, while ShopItem shows that record and turns presses into calls to them. Both
 * ways of paying, coins and the last needed ad, end in UnlockSkin, which marks the outfit owned
 * and then calls Equip; Equip previews it, stores it as current and asks the shop to refresh its
 * tiles. The tile keeps no ownership state of its own and reads the record whenever it updates.
 */
#include "game/progression/ShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/EnumTraits.h"
#include "game/core/GameManager.h"
#include "game/core/SkinConfig.h"
#include "game/core/Utils.h"
#include "game/progression/OutfitIcon.h"
#include "game/progression/OutfitTile.h"
#include "game/progression/PopupShop.h"
#include "game/progression/ProgressionEvents.h"
#include "game/progression/SkinManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticParam.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/ZEButton.h"

// --- the rules, on the saved record -----------------------------------------------------------
// Kept apart from the tile: a rewarded ad may end after the shop has closed and its tiles are
// gone, and the ad the player watched still counts.
namespace {
// Points into GameManager's own data, so changes through it change the record. It is null when
// there is no GameManager, and the callers test for that.
UserData* User() {
    auto gm = Singleton<GameManager>::Instance();
    return gm ? &gm->data.user : nullptr;
}

void Equip(Skin id) {
    // Sent before the ownership test, so that a locked outfit is shown on the preview character
    // too.
    if (auto* ev = ProgressionEvents::Instance()) ev->OnSkinPreview.Dispatch(id);
    UserData* user = User();
    if (!user || !user->skinUnlockedMap[id]) return;  // a locked outfit is only previewed
    user->SetCurrentSkin(id);
    // The check mark has to leave the tile worn before as well as appear on this one, so the whole
    // shop is refreshed.
    if (auto shop = PopupShop::Instance()) shop->UpdateShopItemStatus();
}

// Takes no payment and checks none: callers must have settled the price first.
void UnlockSkin(Skin id) {
    UserData* user = User();
    if (!user) return;
    // Must come before Equip, which stops after the preview while the outfit is still marked
    // locked.
    user->skinUnlockedMap[id] = true;
    AudioAssistant::Shot(TypeSound::BuyItem);
    Equip(id);
    AnalyticManager::LogEvent("BuySkin", AnalyticParam::id, std::string(ToString(id)));
}

// One completed ad of an ad outfit: true when it was the last one needed.
bool CountAdWatched(Skin id) {
    UserData* user = User();
    if (!user) return false;
    // For an ad outfit this entry is the number of ads still to watch, and the reference writes
    // the new count into the record. Starting from 3, two ads leave 2 and then 1 and return false;
    // the third leaves 0 and unlocks the outfit.
    int& left = user->skinPriceMap[id];
    left -= 1;
    if (left > 0) return false;
    UnlockSkin(id);
    return true;
}
}  // namespace

// --- the tile ------------------------------------------------------------------------------

void ShopItem::Init(const SkinConfig* skinConfig, float animDelay) {
    _skinConfig = skinConfig;
    if (_skinConfig) {
        OutfitIcon::Paint(icon.get(), SkinManager::Address(_skinConfig->id));
        // The price is in coins or in ads, never both, so exactly one marker and its number are
        // shown.
        const bool byAds = _skinConfig->useAds;
        if (money) money->SetActive(!byAds);
        if (priceTxt) priceTxt->gameObject()->SetActive(!byAds);
        if (ads) ads->SetActive(byAds);
        if (adsCount) adsCount->gameObject()->SetActive(byAds);
        UpdateStatus();
        if (priceTxt) priceTxt->SetText(Utils::ToFormatString(_skinConfig->price));
        if (adsCount) adsCount->SetText(AdsCountText());
    }
    // Reached without a configuration too, so the button still appears after its delay.
    if (!btn) return;
    btn->ShowAfter(animDelay, this);
}

bool ShopItem::Unlocked() const {
    UserData* user = User();
    // Find gives a pointer, so an outfit with no entry reads as locked, just like one stored as
    // false.
    const bool* unlocked = user && _skinConfig ? user->skinUnlockedMap.Find(_skinConfig->id) : nullptr;
    return unlocked && *unlocked;
}

std::string ShopItem::AdsCountText() const {
    UserData* user = User();
    if (!_skinConfig || !user) return {};
    const int* left = user->skinPriceMap.Find(_skinConfig->id);
    const int price = _skinConfig->price;
    // The record holds what is left and the tile shows what is done: price 5 with 3 left gives
    // "2/5". With no entry yet the full price counts as left, giving "0/5".
    return std::to_string(price - (left ? *left : price)) + "/" + std::to_string(price);
}

void ShopItem::UpdateStatus() {
    UserData* user = User();
    if (!_skinConfig || !user) return;
    const bool unlocked = Unlocked();
    const bool equipped = user->CurrentSkin() == _skinConfig->id;
    if (selected) selected->SetActive(equipped);
    if (buyButton) buyButton->gameObject()->SetActive(!unlocked);
    // Locked is tested first, so the equipped colour needs an outfit that is both owned and
    // current.
    if (btnBg) btnBg->SetColor(!unlocked ? notUnlockedBg : equipped ? selectedBg : unlockedBg);
}

void ShopItem::Select() {
    if (_skinConfig) Equip(_skinConfig->id);
}

void ShopItem::Buy() {
    if (!_skinConfig) return;
    // Copied so that the ad callback can name the outfit without touching the tile, which may be
    // gone by then.
    const Skin id = _skinConfig->id;
    if (_skinConfig->useAds) {
        auto adManager = Singleton<AdManager>::Instance();
        if (!adManager) return;
        Ref<ShopItem> self(this);
        adManager->ShowRewardedAds(kBuySkinAds, [self, id] {
            // CountAdWatched stands first so that the ad is counted whether or not the tile still
            // exists. The text is rewritten only while ads remain; after the last one UnlockSkin
            // has refreshed the shop and the buy button is hidden.
            if (!CountAdWatched(id) && self && self->adsCount) self->adsCount->SetText(self->AdsCountText());
        });
        return;
    }
    auto gm = Singleton<GameManager>::Instance();
    if (!gm) return;
    // The outfit is granted only after SpendMoney has returned true; on false the player gets a
    // notice and the record's outfits stay as they are.
    if (!gm->SpendMoney(_skinConfig->price)) {
        PopupNotification::Show(kNotEnoughMoney, kNotEnoughMoneySeconds);
        return;
    }
    UnlockSkin(id);
}

// --- template ------------------------------------------------------------------------------

ShopItem* ShopItem::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    // Added before the tile's face is built, because the face takes its first colour from the
    // component's notUnlockedBg.
    auto* item = root.AddComponent<ShopItem>();
    RectTransform* rt = RectTransform::Of(&root);
    rt->SetSizeDelta(PopupShop::kTileSize);
    const Vec2 size = PopupShop::kTileSize;

    // The tile itself is the button: its face is the state-coloured background.
    const OutfitTile outfitTile =
        OutfitTile::Build(root, item->notUnlockedBg, {Vec2(170.f), Vec2(0.f, 40.f), 64.f, 30.f, 16});
    item->btnBg = outfitTile.bg;
    item->icon = outfitTile.icon;
    item->btn = outfitTile.btn;
    Image* check = outfitTile.check;
    item->selected = check->gameObject();

    // The buy button along the bottom: a coin and the price, or an ad badge and the count.
    item->buyButton =
        PanelBuilder::Button("Buy", root.transform(), "", Vec2(size.x - 24.f, 84.f),
                             Vec2(0.f, -size.y * 0.5f + 54.f), P::accent, Colors::FromHex(0xc98a10));
    // Relies on the button's first child being its face; the price parts are placed on it.
    Transform* face = item->buyButton->transform()->GetChild(0);
    Image* coin = UiFactory::CreateImage("Coin", face, Colors::white);
    coin->SetSprite("coin");
    coin->rectTransform()->SetSizeDelta(Vec2(48.f));
    coin->rectTransform()->SetAnchoredPosition(Vec2(-62.f, 0.f));
    coin->SetRaycastTarget(false);
    item->money = coin->gameObject();
    // Shares the place left of the number with the coin, as the two texts below share theirs. Init
    // decides which pair is visible.
    Image* adBadge = UiFactory::CreateImage("Ad", face, Colors::FromHex(0x5ad1ff));
    adBadge->rectTransform()->SetSizeDelta(Vec2(64.f, 44.f));
    adBadge->rectTransform()->SetAnchoredPosition(Vec2(-56.f, 0.f));
    adBadge->SetCornerRadius(10.f);
    adBadge->SetRaycastTarget(false);
    PanelBuilder::Label("Label", adBadge->transform(), "AD", style.fontSize.small - 14, Vec2(64.f, 44.f),
                        Vec2(0.f))
        ->SetBold(true);
    item->ads = adBadge->gameObject();
    item->priceTxt =
        PanelBuilder::Label("Price", face, "", style.fontSize.small - 4, Vec2(130.f, 70.f), Vec2(28.f, 0.f));
    item->adsCount = PanelBuilder::Label("AdsCount", face, "", style.fontSize.small - 4, Vec2(130.f, 70.f),
                                         Vec2(28.f, 0.f));
    for (Text* text : {item->priceTxt.get(), item->adsCount.get()}) {
        text->SetBold(true);
        text->SetColor(P::accentText);
    }

    // Tile and buy button have separate listeners: the tile's body previews or equips, and the buy
    // button pays.
    Ref<ShopItem> self(item);
    item->btn->onClick.AddListener(item, [self] {
        if (self) self->Select();
    });
    item->buyButton->onClick.AddListener(item, [self] {
        if (self) self->Buy();
    });
    return item;
}

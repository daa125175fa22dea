#pragma once
// One tile of the shop: the outfit's figure, its price (coins, or ads watched of ads needed) on
// a buy button while it is locked, and a check mark on the one the player wears. Pressing the
// tile previews the outfit on the shop's character and, when it is owned, equips it; the buy
// button spends the coins or plays one rewarded ad.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"

class SkinConfig;
class ZEButton;

class ShopItem : public ZEBehaviour {
public:
    static constexpr float kNotEnoughMoneySeconds = 3.f;
    static constexpr const char* kNotEnoughMoney = "You don't have enough money!";
    static constexpr const char* kBuySkinAds = "BuySkinAds";  // rewarded placement

    Ref<RectTransform> icon;  // the outfit's figure
    Ref<Image> btnBg;
    // The tile's background by state: the flat look colours them instead of using pictures.
    Color notUnlockedBg = Colors::FromHex(0x34376b);
    Color unlockedBg = Colors::FromHex(0x4a4e94);
    Color selectedBg = Colors::FromHex(0x2f8f48);
    Ref<GameObject> money;     // coin marker
    Ref<GameObject> ads;       // ad marker
    Ref<GameObject> selected;  // equipped marker
    Ref<Text> priceTxt, adsCount;
    Ref<ZEButton> btn, buyButton;

    // Shows `skinConfig` (owned by the configuration; it outlives the tile). The tile's button
    // appears after `animDelay` seconds of real time.
    void Init(const SkinConfig* skinConfig, float animDelay);
    void UpdateStatus();
    void Select();
    void Buy();

    const SkinConfig* skinConfig() const { return _skinConfig; }
    static ShopItem* Build(GameObject& root);  // the tile's template

private:
    bool Unlocked() const;
    void OnAdWatched();
    void Unlock();
    std::string AdsCountText() const;  // "watched/price"

    const SkinConfig* _skinConfig = nullptr;
};

#pragma once
// The outfit shop: one tile per outfit of the catalogue, in its order, in a scrolling grid on the
// lower half of the screen, with the player's character seen above it through the shop camera.
// Opened from the main screen; closing it puts the equipped outfit back on everyone (undoing a
// preview) and returns to the main screen.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class ShopItem;
class ZEButton;

class PopupShop : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::PopupShop;
    static constexpr int kColumns = 4;
    static constexpr Vec2 kTileSize{230.f, 290.f};
    static constexpr Vec2 kTileGap{20.f, 24.f};

    Ref<RectTransform> skinContent;
    const Template<ShopItem>* shopItemTemplate = nullptr;
    Ref<ScrollRect> scroll;
    Ref<Text> moneyText;
    Ref<ZEButton> closeButton;

    static void Show();
    static Ref<PopupShop> Instance() { return _instance; }
    static PopupShop* Build(GameObject& root);
    // Whether the player can afford the cheapest locked coin outfit (ad outfits never count):
    // the main screen's shop badge.
    static bool CanBuySkin();

    UiPanelType GetId() const override { return kId; }
    void OnAppear() override;  // base appear, then the tiles
    void OnDisappear() override;
    void Close() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

    void UpdateShopItemStatus();
    const std::vector<Ref<ShopItem>>& shopItems() const { return _shopItems; }

private:
    void Init();
    void PlaceTile(ShopItem& tile, int index) const;
    void UpdateMoney(bool);

    static inline Ref<PopupShop> _instance;
    std::vector<Ref<ShopItem>> _shopItems;
};

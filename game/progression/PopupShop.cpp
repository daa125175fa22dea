/*
 * Builds and runs the outfit shop: a top bar with the coins over a scrolling sheet of tiles. Each
 * appearance recreates the tiles from the skin catalogue, sizes the scrolled content to them,
 * prints the balance and dispatches OnOpenShop. While its events are registered, the balance text
 * follows OnMoneyChange. Closing announces the outfit update and the closed shop before the main
 * screen opens. CanBuySkin stands apart: it reads only the player data and the configuration, so
 * it works with no shop open.
 */
#include "game/progression/PopupShop.h"

#include <climits>

#include "engine/ui/RectMask.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/ConfigManager.h"
#include "game/core/EnumTraits.h"
#include "game/core/GameManager.h"
#include "game/core/RecordEvents.h"
#include "game/core/Utils.h"
#include "game/progression/ManagerLookup.h"
#include "game/progression/ProgressionEvents.h"
#include "game/progression/ShopItem.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/ZEButton.h"

// --- showing ---------------------------------------------------------------------------------

void PopupShop::Show() {
    if (auto* panel = PanelShow::Open(_instance)) panel->OnAppear();
}

void PopupShop::OnAppear() {
    UIPanel::OnAppear();
    Init();
}

void PopupShop::Init() {
    if (skinContent) Utils::DestroyChildren(skinContent->transform());
    // The list is emptied together with the tiles, since its size doubles as the next tile's index
    // below.
    _shopItems.clear();
    ConfigManager* cfg = Cfg();
    if (cfg && shopItemTemplate && skinContent) {
        for (const SkinConfig& config : cfg->gameCfg.skinConfigGroup.skinConfigs) {
            ShopItem* tile = Instantiate(*shopItemTemplate, skinContent->transform());
            // The tile is placed before it joins the list, so the current size is its zero-based
            // index.
            PlaceTile(*tile, static_cast<int>(_shopItems.size()));
            tile->Init(&config, 0.f);
            _shopItems.emplace_back(tile);
        }
        // Division rounded up: 9 tiles give (9 + 3) / 4 = 3 rows and a height of 3 * 314 + 24 =
        // 966. No tiles give 0 rows and just the 24 of the gap.
        const int rows = (static_cast<int>(_shopItems.size()) + kColumns - 1) / kColumns;
        skinContent->SetSizeDelta(
            Vec2(0.f, static_cast<float>(rows) * (kTileSize.y + kTileGap.y) + kTileGap.y));
        // Back to the top of the list; with the content's pivot on its upper edge, zero means
        // unscrolled.
        skinContent->SetAnchoredPosition(Vec2(0.f));
    }
    UpdateMoney(true);
    if (auto* ev = ProgressionEvents::Instance()) ev->OnOpenShop.Dispatch();
}

// Positions are taken from the top centre of the content, with a gap above the first row. Index 6
// is column 2, row 1: x is (2 - 1.5) * 250 = 125 and y is -(24 + 145 + 314) = -483.
void PopupShop::PlaceTile(ShopItem& tile, int index) const {
    RectTransform* rt = RectTransform::Of(tile.gameObject());
    rt->SetAnchors(Vec2(0.5f, 1.f), Vec2(0.5f, 1.f));
    const int column = index % kColumns, row = index / kColumns;
    const float x = (static_cast<float>(column) - (kColumns - 1) * 0.5f) * (kTileSize.x + kTileGap.x);
    const float y = -(kTileGap.y + kTileSize.y * 0.5f + static_cast<float>(row) * (kTileSize.y + kTileGap.y));
    rt->SetAnchoredPosition(Vec2(x, y));
}

void PopupShop::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

void PopupShop::Close() {
    UIPanel::Close();
    // Everyone back in the equipped outfit, the preview undone.
    if (auto* ev = RecordEvents::Instance()) ev->OnSkinUpdate.Dispatch();
    // Sent after the outfit update, so listeners hear of the closing once the preview has been
    // dealt with; the main screen opens last.
    if (auto* ev = ProgressionEvents::Instance()) ev->OnCloseShop.Dispatch();
    if (gui) gui->OpenMainScreen();
}

void PopupShop::RegisterEvent() {
    if (auto* ev = RecordEvents::Instance()) ev->OnMoneyChange.AddListener(this, &PopupShop::UpdateMoney);
}

void PopupShop::UnregisterEvent() {
    if (auto* ev = RecordEvents::Existing()) ev->OnMoneyChange.RemoveListener(this, &PopupShop::UpdateMoney);
}

// The flag is there only to fit the OnMoneyChange listener; the balance is read afresh from the
// user data, so either value gives the same text.
void PopupShop::UpdateMoney(bool) {
    if (GameManager* gm = Gm(); gm && moneyText)
        moneyText->SetText(Utils::ToFormatString(gm->data.user.money));
}

void PopupShop::UpdateShopItemStatus() {
    for (const Ref<ShopItem>& tile : _shopItems)
        if (tile) tile->UpdateStatus();
}

bool PopupShop::CanBuySkin() {
    auto gm = Singleton<GameManager>::Instance();
    auto cfg = Singleton<ConfigManager>::Instance();
    if (!gm || !cfg) return false;
    const UserData& user = gm->data.user;
    // Stays at INT_MAX when no locked coin outfit is left, which makes the final comparison fail
    // for every smaller balance.
    int cheapest = INT_MAX;
    for (const auto& member : EnumTraits<Skin>::members) {
        const SkinConfig* config = cfg->gameCfg.skinConfigGroup.GetSkinConfig(member.value);
        // Enum members without a catalogue entry have no price to compare, so they are passed over
        // like the ad outfits.
        if (!config || config->useAds) continue;
        // An outfit that is absent from the map counts as locked, the same as one stored as false.
        const bool* unlocked = user.skinUnlockedMap.Find(member.value);
        if (unlocked && *unlocked) continue;
        cheapest = std::min(cheapest, config->price);
    }
    // An exact match is enough: with locked outfits at 500 and 300, a balance of 300 gives true
    // and 299 gives false.
    return user.money >= cheapest;
}

// --- template ------------------------------------------------------------------------------

namespace {
constexpr float kSheetHeight = 1340.f;
constexpr float kTopBarHeight = 150.f;
constexpr float kSheetSink = 40.f;  // below the screen's edge, so its rounded lower corners never show
}  // namespace

PopupShop* PopupShop::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupShop>();
    panel->root = PanelBuilder::Root(root);

    // The top bar: back on the left, the coins on the right; the character shows between.
    RectTransform* bar = UiFactory::CreateRect("TopBar", root.transform());
    // Anchored to both upper corners, so the zero width in the size delta means the full width of
    // the parent.
    bar->SetAnchors(Vec2(0.f, 1.f), Vec2(1.f, 1.f));
    bar->SetPivot(Vec2(0.5f, 1.f));
    bar->SetSizeDelta(Vec2(0.f, kTopBarHeight));
    bar->SetAnchoredPosition(Vec2(0.f, -60.f));
    panel->closeButton = PanelBuilder::Button("Close", bar->transform(), "BACK", Vec2(260.f, 130.f),
                                              Vec2(-340.f, 0.f), P::grey, P::greyShade);
    Image* pill = UiFactory::CreateImage("Money", bar->transform(), P::track);
    pill->rectTransform()->SetSizeDelta(Vec2(340.f, 110.f));
    pill->rectTransform()->SetAnchoredPosition(Vec2(320.f, 0.f));
    // Half of the 110 height, which makes the ends of the pill full half circles.
    pill->SetCornerRadius(55.f);
    Image* coin = UiFactory::CreateImage("Coin", pill->transform(), Colors::white);
    coin->SetSprite("coin");
    coin->rectTransform()->SetSizeDelta(Vec2(84.f));
    coin->rectTransform()->SetAnchoredPosition(Vec2(-118.f, 0.f));
    panel->moneyText = PanelBuilder::Label("Value", pill->transform(), "0", style.fontSize.body,
                                           Vec2(220.f, 100.f), Vec2(40.f, 0.f), TextAnchor::MiddleRight);
    panel->moneyText->SetBold(true);

    // The sheet of tiles over the lower part of the screen.
    RectTransform* sheet = UiFactory::CreateRect("Sheet", root.transform());
    sheet->SetAnchors(Vec2(0.f, 0.f), Vec2(1.f, 0.f));
    sheet->SetSizeDelta(Vec2(0.f, kSheetHeight));
    // The sheet is placed by its centre: 670 - 40 = 630 above the screen's lower edge, so it
    // reaches from -40 to 1300. Changing the height alone keeps the sink the same.
    sheet->SetAnchoredPosition(Vec2(0.f, kSheetHeight * 0.5f - kSheetSink));
    Image* back = UiFactory::CreateImage("Back", sheet->transform(), style.panel.background);
    back->rectTransform()->SetAnchors(Vec2(0.f), Vec2(1.f));
    back->rectTransform()->SetSizeDelta(Vec2(0.f));
    back->SetCornerRadius(style.cornerRadius * 1.75f);
    Image* ribbon = UiFactory::CreateImage("Ribbon", sheet->transform(), P::accent);
    ribbon->rectTransform()->SetAnchors(Vec2(0.5f, 1.f), Vec2(0.5f, 1.f));
    ribbon->rectTransform()->SetSizeDelta(Vec2(520.f, 130.f));
    ribbon->rectTransform()->SetAnchoredPosition(Vec2(0.f, 0.f));
    ribbon->SetCornerRadius(style.cornerRadius * 1.4f);
    Text* title = PanelBuilder::Label("Title", ribbon->transform(), "OUTFITS", style.fontSize.title - 8,
                                      Vec2(520.f, 130.f), Vec2(0.f));
    title->SetBold(true);
    title->SetColor(P::accentText);

    RectTransform* viewport = UiFactory::CreateRect("Viewport", sheet->transform());
    viewport->SetAnchors(Vec2(0.f), Vec2(1.f));
    // Of these 80 units, 40 lie below the screen's edge because of kSheetSink, so the list stops
    // 40 above the visible bottom.
    viewport->SetOffsetMin(Vec2(0.f, 80.f));
    // The ribbon is centred on the sheet's upper edge and hangs 65 into it; 90 leaves 25 free
    // between it and the list.
    viewport->SetOffsetMax(Vec2(0.f, -90.f));
    // Cuts off the tiles that are scrolled beyond the viewport, which would otherwise draw over
    // the ribbon.
    viewport->gameObject()->AddComponent<RectMask>();
    Image* hit = viewport->gameObject()->AddComponent<Image>();
    hit->SetColor(Colors::FromHex(0x000000, 0.f));  // takes the drags between tiles
    RectTransform* content = UiFactory::CreateRect("Content", viewport->transform());
    content->SetAnchors(Vec2(0.f, 1.f), Vec2(1.f, 1.f));
    // With the pivot on top, the height set in Init extends the content downwards and leaves the
    // first row in place.
    content->SetPivot(Vec2(0.5f, 1.f));
    content->SetSizeDelta(Vec2(0.f));
    content->SetAnchoredPosition(Vec2(0.f));
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetAxes(false, true);
    scroll->SetMovementType(ScrollMovement::Elastic);
    panel->scroll = scroll;
    panel->skinContent = content;

    // Has to outlive Build, as the panel stores only its address; one template serves every shop
    // panel.
    static const Template<ShopItem> tile("ShopItem", &ShopItem::Build);
    panel->shopItemTemplate = &tile;

    Ref<PopupShop> self(panel);
    // The handler goes through a Ref and tests it, not a bare pointer to the panel.
    panel->closeButton->onClick.AddListener(panel, [self] {
        if (self) self->Close();
    });
    PanelBuilder::PopupSlide(*panel, sheet, AnimInType::FromBot, AnimOutType::ToBot);
    return panel;
}

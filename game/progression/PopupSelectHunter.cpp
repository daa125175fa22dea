/*
 * Fills a panel with a grid of tiles, one for each hunter skin in the configuration, and rebuilds
 * that grid on every appearance. Show calls OnAppear, which runs Init; Build only lays out the
 * frame and an empty content rect. The tile list made by Init is what UpdateItemStatus later
 * refreshes, so it has nothing to do before then.
 */
#include "game/progression/PopupSelectHunter.h"

#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/ConfigManager.h"
#include "game/core/Utils.h"
#include "game/progression/HunterSelectItem.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/ZEButton.h"

void PopupSelectHunter::Show() {
    if (auto* panel = PanelShow::Open(_instance)) panel->OnAppear();
}

void PopupSelectHunter::OnAppear() {
    UIPanel::OnAppear();
    Init();
}

void PopupSelectHunter::Init() {
    // Tiles of an earlier appearance go first, otherwise a second set would be stacked over them.
    // This happens even when the configuration is absent, which leaves the grid empty.
    if (itemContent) Utils::DestroyChildren(itemContent->transform());
    _hunterSelectItems.clear();
    ConfigManager* cfg = Cfg();
    if (!cfg || !itemTemplate || !itemContent) return;
    int a = 0;
    for (const HunterSkinConfig& config : cfg->gameCfg.hunterSkinConfigGroup.skinConfigs) {
        HunterSelectItem* tile = Instantiate(*itemTemplate, itemContent->transform());
        RectTransform* rt = RectTransform::Of(tile->gameObject());
        // Tile 5 lands in column 1, row 1: x is (1 - 1.5) * 208 = -104 and y is -125 - 272 = -397,
        // measured from the top centre of the content.
        const int column = a % kColumns, row = a / kColumns;
        rt->SetAnchors(Vec2(0.5f, 1.f), Vec2(0.5f, 1.f));
        rt->SetAnchoredPosition(
            Vec2((static_cast<float>(column) - (kColumns - 1) * 0.5f) * (kTileSize.x + kTileGap.x),
                 -kTileSize.y * 0.5f - static_cast<float>(row) * (kTileSize.y + kTileGap.y)));
        tile->Init(&config, static_cast<float>(a) * kTileDelay);
        _hunterSelectItems.emplace_back(tile);
        ++a;
    }
}

void PopupSelectHunter::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

void PopupSelectHunter::UpdateItemStatus() {
    for (const Ref<HunterSelectItem>& tile : _hunterSelectItems)
        if (tile) tile->UpdateStatus();
}

PopupSelectHunter* PopupSelectHunter::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupSelectHunter>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), Vec2(920.f, 1000.f));
    Transform* c = card->transform();
    PanelBuilder::TitleRibbon(card, "HUNTERS");
    PanelBuilder::Label("Hint", c, "Win levels to unlock new hunters", style.fontSize.small,
                        Vec2(820.f, 60.f), Vec2(0.f, 280.f))
        ->SetColor(P::muted);
    // Two rows of four under the hint.
    RectTransform* content = UiFactory::CreateRect("Content", c);
    content->SetPivot(Vec2(0.5f, 1.f));
    // Room for eight tiles, 522 high. Init doesn't resize it, so the size has to follow the
    // catalogue by hand.
    content->SetSizeDelta(Vec2(860.f, 2.f * kTileSize.y + kTileGap.y));
    content->SetAnchoredPosition(Vec2(0.f, 220.f));
    panel->itemContent = content;
    // Static, because the panel keeps a bare pointer to it after Build returns.
    static const Template<HunterSelectItem> tile("HunterSelectItem", &HunterSelectItem::Build);
    panel->itemTemplate = &tile;
    panel->closeButton = PanelBuilder::Button("Close", c, "OK", Vec2(420.f, 150.f), Vec2(0.f, -390.f),
                                              P::green, P::greenShade);
    Ref<PopupSelectHunter> self(panel);
    panel->closeButton->onClick.AddListener(panel, [self] {
        if (self) self->Close();
    });
    PanelBuilder::PopupSlide(*panel, card);
    return panel;
}

/*
 * Shows one map's picture and name in a popup. Show opens the panel, runs its appear step and
 * passes the config to Init, which fills the widgets that Build left blank. All shows share
 * _instance, which is cleared when the panel disappears.
 */
#include "game/ui/PopupNewMap.h"

#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/MapConfig.h"
#include "game/match/MapTemplate.h"
#include "game/ui/MapPlan.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/ZEButton.h"

// Without a panel from PanelShow::Open the request is dropped. The config is only passed on to
// Init here; the panel class has no field that keeps it.
void PopupNewMap::Show(const MapConfig& mapConfig) {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init(mapConfig);
}

void PopupNewMap::Init(const MapConfig& mapConfig) {
    if (mapIcon) {
        mapIcon->SetSprite(mapConfig.mapPreview);
        // The map's own plan over the sprite; a map without data keeps the sprite alone.
        if (const MapTemplate* map = mapConfig.Template())
            MapPlan::Draw(mapIcon->transform(), kPictureSize, map->data(), kPictureCorner);
        else
            MapPlan::Clear(mapIcon->transform());
    }
    if (mapName) mapName->SetText(mapConfig.mapName);
}

// Clearing the reference last means Instance() no longer hands out this panel once it has gone.
void PopupNewMap::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

PopupNewMap* PopupNewMap::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupNewMap>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), Vec2(880.f, 1100.f));
    Transform* c = card->transform();
    PanelBuilder::TitleRibbon(card, "NEW MAP!");

    Image* frame = UiFactory::CreateImage("Frame", c, P::accent);
    frame->rectTransform()->SetSizeDelta(Vec2(640.f, 480.f));
    frame->rectTransform()->SetAnchoredPosition(Vec2(0.f, 110.f));
    frame->SetCornerRadius(style.cornerRadius);
    // The picture is 610 by 450 inside a 640 by 480 frame, so 30 units of accent colour remain in
    // each direction as its border.
    panel->mapIcon = UiFactory::CreateImage("MapIcon", frame->transform(), Colors::white);
    panel->mapIcon->rectTransform()->SetSizeDelta(kPictureSize);
    panel->mapIcon->SetCornerRadius(kPictureCorner);

    panel->mapName =
        PanelBuilder::Label("MapName", c, "", style.fontSize.title, Vec2(800.f, 120.f), Vec2(0.f, -220.f));
    panel->mapName->SetBold(true);
    // The name comes from the map's config, so it is shown literally and markup-like characters in
    // it are not interpreted.
    panel->mapName->SetRichText(false);
    PanelBuilder::Label("Hint", c, "is waiting for you", style.fontSize.small, Vec2(800.f, 60.f),
                        Vec2(0.f, -300.f))
        ->SetColor(P::muted);
    panel->closeButton = PanelBuilder::Button("Close", c, "LET'S GO", Vec2(460.f, 150.f), Vec2(0.f, -430.f),
                                              P::green, P::greenShade);
    Ref<PopupNewMap> self(panel);
    // The Ref is tested at press time, so an empty one makes the press do nothing.
    panel->closeButton->onClick.AddListener(panel, [self] {
        if (self) self->Close();
    });
    PanelBuilder::PopupSlide(*panel, card);
    return panel;
}

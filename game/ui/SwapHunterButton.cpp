/*
 * Builds the round button that shows the current hunter skin and opens the hunter selection when
 * pressed. UpdateVisual looks up the user's current skin in the game config and repaints the
 * figure; RegisterEvent makes the skin-update event call it, and UnregisterEvent takes that
 * listener off again.
 */
#include "game/ui/SwapHunterButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/RecordEvents.h"
#include "game/progression/HunterSkinManager.h"
#include "game/progression/OutfitIcon.h"
#include "game/progression/PopupSelectHunter.h"
#include "game/progression/RewardWidgets.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

void SwapHunterButton::ChangeHunter() { PopupSelectHunter::Show(); }

void SwapHunterButton::UpdateVisual() {
    GameManager* gm = Gm();
    ConfigManager* cfg = Cfg();
    if (!gm || !cfg || !hunterPreview) return;
    const HunterSkinConfig* config =
        cfg->gameCfg.hunterSkinConfigGroup.GetSkinConfig(gm->data.user.CurrentHunterSkin());
    // A skin without a config entry leaves the figure as it was.
    if (config) OutfitIcon::Paint(hunterPreview.get(), HunterSkinManager::Address(config->id));
}

// Registering only subscribes and paints nothing, so a skin changed while nobody listened shows up
// only at the next UpdateVisual call.
void SwapHunterButton::RegisterEvent() {
    if (auto* ev = RecordEvents::Instance())
        ev->OnHunterSkinUpdate.AddListener(this, &SwapHunterButton::UpdateVisual);
}

void SwapHunterButton::UnregisterEvent() {
    if (auto* ev = RecordEvents::Existing())
        ev->OnHunterSkinUpdate.RemoveListener(this, &SwapHunterButton::UpdateVisual);
}

SwapHunterButton* SwapHunterButton::Build(Transform* parent, Vec2 position) {
    RectTransform* rt = UiFactory::CreateRect("SwapHunterButton", parent);
    rt->SetAnchoredPosition(position);
    auto parts = RewardWidgets::MakeRoundButton(*rt->gameObject(), Colors::FromHex(0xff7a7a),
                                                Colors::FromHex(0xc2454f));
    parts.caption->SetText("HUNTER");
    parts.button->gameObject()->SetName("SwapHunter");  // the control itself answers the name
    auto* widget = rt->gameObject()->AddComponent<SwapHunterButton>();
    widget->hunterPreview = OutfitIcon::Build(parts.face, "", Vec2(120.f), Vec2(0.f, 0.f));
    widget->button = parts.button;
    Ref<SwapHunterButton> self(widget);
    // The handler keeps a Ref and tests it before the call, so a press does nothing once the
    // widget is gone.
    parts.button->onClick.AddListener(widget, [self] {
        if (self) self->ChangeHunter();
    });
    return widget;
}

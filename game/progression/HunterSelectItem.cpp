/*
 * Shows one hunter outfit as a tile and equips it when pressed. Build makes the widgets, Init ties
 * them to a configuration and paints them, and UpdateStatus can then be called again whenever the
 * user data changes. The tile keeps no state of its own beyond the configuration pointer: owned,
 * equipped and earning are worked out from the user data each time. Select writes the choice there
 * and leaves the repainting to the popup.
 */
#include "game/progression/HunterSelectItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/GameManager.h"
#include "game/core/HunterSkinConfig.h"
#include "game/progression/HunterSkinManager.h"
#include "game/progression/HunterUnlockScreen.h"
#include "game/progression/OutfitIcon.h"
#include "game/progression/OutfitTile.h"
#include "game/progression/PopupSelectHunter.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

void HunterSelectItem::Init(const HunterSkinConfig* skinConfig, float animDelay) {
    _skinConfig = skinConfig;
    // Without a configuration the icon and status stay as built, but the button still gets its
    // delayed entrance.
    if (_skinConfig) {
        OutfitIcon::Paint(icon.get(), HunterSkinManager::Address(_skinConfig->id));
        UpdateStatus();
    }
    if (!btn) return;
    btn->ShowAfter(animDelay, this);
}

void HunterSelectItem::Select() {
    GameManager* gm = Gm();
    if (!gm || !_skinConfig) return;
    const bool* unlocked = gm->data.user.hunterSkinUnlockedMap.Find(_skinConfig->id);
    // The map may have no entry for an outfit; that counts as not owned, just like a stored false.
    if (!unlocked || !*unlocked) return;
    gm->data.user.SetCurrentHunterSkin(_skinConfig->id);
    // The popup is asked to update, not just this tile, because the tile equipped before must lose
    // its mark as well.
    if (auto popup = PopupSelectHunter::Instance()) popup->UpdateItemStatus();
}

void HunterSelectItem::UpdateStatus() {
    GameManager* gm = Gm();
    if (!gm || !_skinConfig) return;
    const UserData& user = gm->data.user;
    const HunterSkin id = _skinConfig->id;
    const bool* owned = user.hunterSkinUnlockedMap.Find(id);
    const bool unlocked = owned && *owned;
    const bool equipped = id == user.CurrentHunterSkin();
    // Default is never shown as being earned, even when it is the stored value.
    const bool earning = id != HunterSkin::Default && id == user.currentUnlockProgressHunterSkin;
    for (const Ref<GameObject>& mark : selected)
        if (mark) mark->SetActive(equipped);
    if (locked) locked->SetActive(!unlocked);
    if (btn) btn->SetInteractable(unlocked);
    // Locked is tested first, so an outfit that is not owned keeps the locked colour even if it is
    // the current one.
    if (bg) bg->SetColor(!unlocked ? notUnlockedBg : equipped ? selectedBg : unlockedBg);
    // The text and the bar share one place on the tile. These two conditions cannot both hold, so
    // at most one of them shows.
    if (lockedText) lockedText->SetActive(!earning && !unlocked);
    if (progress) progress->SetActive(earning && !unlocked);
    if (earning) {
        const int lvRequire = std::max(1, _skinConfig->lvRequire);
        const int* left = user.hunterSkinLvRequireMap.Find(id);
        // The map stores the wins still needed, so progress is the part already gone: with 4
        // required and 1 left, (4 - 1) / 4 = 0.75, shown as "75%". No entry means nothing won yet
        // and gives 0.
        const float c =
            static_cast<float>(lvRequire - (left ? *left : lvRequire)) / static_cast<float>(lvRequire);
        if (progressFill) progressFill->SetFillAmount(c);
        if (progressText) progressText->SetText(HunterUnlockScreen::PercentText(c));
    }
}

HunterSelectItem* HunterSelectItem::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* item = root.AddComponent<HunterSelectItem>();
    const Vec2 size = PopupSelectHunter::kTileSize;
    RectTransform::Of(&root)->SetSizeDelta(size);

    const OutfitTile outfitTile =
        OutfitTile::Build(root, item->notUnlockedBg, {Vec2(150.f), Vec2(0.f, 30.f), 56.f, 26.f, 18});
    RectTransform* tile = outfitTile.tile;
    item->bg = outfitTile.bg;
    item->icon = outfitTile.icon;
    item->btn = outfitTile.btn;
    Image* check = outfitTile.check;
    item->selected.emplace_back(check->gameObject());

    // Locked: the figure dimmed, and below it either "LOCKED" or the bar of the one being earned.
    Image* veil = UiFactory::CreateImage("Locked", tile->transform(), Colors::FromHex(0x0d0e24, 0.55f));
    // Stretched over the whole tile except the lowest 10 units. The text and the bar are its
    // children, so hiding the veil on an owned tile hides them too.
    veil->rectTransform()->SetAnchors(Vec2(0.f), Vec2(1.f));
    veil->rectTransform()->SetOffsetMin(Vec2(0.f, 10.f));
    veil->rectTransform()->SetOffsetMax(Vec2(0.f));
    veil->SetCornerRadius(style.cornerRadius);
    veil->SetRaycastTarget(false);
    item->locked = veil->gameObject();
    Text* lockedText =
        PanelBuilder::Label("LockedText", veil->transform(), "LOCKED", style.fontSize.small - 8,
                            Vec2(size.x - 20.f, 50.f), Vec2(0.f, -size.y * 0.5f + 45.f));
    lockedText->SetBold(true);
    lockedText->SetColor(P::muted);
    item->lockedText = lockedText->gameObject();
    RectTransform* bar = UiFactory::CreateRect("Progress", veil->transform());
    bar->SetSizeDelta(Vec2(size.x - 30.f, 50.f));
    bar->SetAnchoredPosition(Vec2(0.f, -size.y * 0.5f + 45.f));
    item->progressFill = PanelBuilder::FillBar("Bar", bar->transform(), Vec2(size.x - 30.f, 44.f), Vec2(0.f));
    item->progressText = PanelBuilder::Label("Value", bar->transform(), "0%", style.fontSize.small - 12,
                                             Vec2(size.x - 30.f, 44.f), Vec2(0.f));
    item->progressText->SetBold(true);
    item->progress = bar->gameObject();

    Ref<HunterSelectItem> self(item);
    item->btn->onClick.AddListener(item, [self] {
        if (self) self->Select();
    });
    return item;
}

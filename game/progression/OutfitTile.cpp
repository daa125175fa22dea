/*
 * Assembles one outfit card under the given root and hands back pointers to its parts. The tile
 * fills the root and carries the shade image, the press animation and the button, while the card,
 * the figure and the check mark are its children.
 */
#include "game/progression/OutfitTile.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/progression/OutfitIcon.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

namespace {
constexpr float kCardLift = 10.f;  // pixels of shade left showing under the card
}

OutfitTile OutfitTile::Build(GameObject& root, const Color& notUnlockedBg, const Layout& layout) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    OutfitTile t;
    t.tile = UiFactory::CreateRect("Tile", root.transform());
    t.tile->SetAnchors(Vec2(0.f), Vec2(1.f));
    t.tile->SetSizeDelta(Vec2(0.f));
    Image* shade = t.tile->gameObject()->AddComponent<Image>();
    shade->SetColor(P::shade);
    shade->SetCornerRadius(style.cornerRadius);
    // Stretched over the tile with just the bottom edge raised by kCardLift, so a 10 pixel strip
    // of shade stays visible below the card.
    t.bg = UiFactory::CreateImage("Bg", t.tile->transform(), notUnlockedBg);
    t.bg->rectTransform()->SetAnchors(Vec2(0.f), Vec2(1.f));
    t.bg->rectTransform()->SetOffsetMin(Vec2(0.f, kCardLift));
    t.bg->rectTransform()->SetOffsetMax(Vec2(0.f));
    t.bg->SetCornerRadius(style.cornerRadius);
    // Presses pass through the card to the shade, which is the button's target graphic.
    t.bg->SetRaycastTarget(false);
    t.icon = OutfitIcon::Build(t.tile->transform(), "", layout.iconSize, layout.iconOffset);
    t.tile->gameObject()->AddComponent<CanvasGroup>();
    auto* anim = t.tile->gameObject()->AddComponent<ButtonAnim>();
    anim->btnSound = TypeSound::Button;
    anim->pressAnimType = PressAnimType::Scale;
    anim->showAnimType = ShowAnimType::FromScale;
    anim->initScale = 0.6f;
    anim->showAnimTime = 0.25f;
    anim->showAnimEasingType = EasingType::OutBack;
    anim->unscaleTime = true;
    t.btn = t.tile->gameObject()->AddComponent<ZEButton>();
    t.btn->SetTargetGraphic(shade);

    t.check = UiFactory::CreateImage("Selected", t.tile->transform(), P::green);
    t.check->rectTransform()->SetAnchors(Vec2(1.f), Vec2(1.f));
    t.check->rectTransform()->SetSizeDelta(Vec2(layout.checkSize));
    // Anchored to the upper right corner, so the negated inset moves the mark left and down: an
    // inset of 20 puts it 20 pixels in on both axes.
    t.check->rectTransform()->SetAnchoredPosition(Vec2(-layout.checkInset));
    // Half the side as radius turns the square into a disc.
    t.check->SetCornerRadius(layout.checkSize * 0.5f);
    t.check->SetRaycastTarget(false);
    PanelBuilder::Label("Mark", t.check->transform(), "OK", style.fontSize.small - layout.checkFontDrop,
                        Vec2(layout.checkSize), Vec2(0.f))
        ->SetBold(true);
    return t;
}

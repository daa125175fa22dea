/*
 * Draws the common card of the role tiles and settles what a press on one costs. Build assembles
 * the card on the given root and returns pointers to the parts a tile fills in; it owns nothing
 * itself. Present and Pick take the same isFree answer, so the ad mark a player sees agrees with
 * what the press does.
 */
#include "game/ui/RoleTile.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

RoleTile RoleTile::Build(GameObject& root, Vec2 size, const Color& plateColour, const std::string& caption) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    RectTransform* rt = RectTransform::Of(&root);
    rt->SetSizeDelta(size);
    const float radius = style.cornerRadius * 1.4f;
    // The root's own image is the dark shade and also the button's target graphic. The face, plate
    // and ad images above it ignore pointers, so presses on them reach the root.
    Image* shade = root.AddComponent<Image>();
    shade->SetColor(P::shade);
    shade->SetCornerRadius(radius);
    Image* face = UiFactory::CreateImage("Face", rt->transform(), style.panel.card);
    face->rectTransform()->SetAnchors(Vec2(0.f), Vec2(1.f));
    // The face stops 16 units above the root's bottom, leaving a strip of shade that looks like
    // the card's thickness.
    face->rectTransform()->SetOffsetMin(Vec2(0.f, 16.f));
    face->rectTransform()->SetOffsetMax(Vec2(0.f));
    face->SetCornerRadius(radius);
    face->SetRaycastTarget(false);

    RoleTile tile;
    // The plate is a circle 60 units in from each side: a tile 400 wide gets a plate of 280 with
    // radius 140.
    const float plateSize = size.x - 120.f;
    Image* plate = UiFactory::CreateImage("Plate", face->transform(), plateColour);
    plate->rectTransform()->SetSizeDelta(Vec2(plateSize));
    plate->rectTransform()->SetAnchoredPosition(Vec2(0.f, 40.f));
    plate->SetCornerRadius(plateSize * 0.5f);
    plate->SetRaycastTarget(false);
    tile.plate = plate->transform();
    tile.caption = PanelBuilder::Label("Caption", face->transform(), caption, style.fontSize.body,
                                       Vec2(size.x - 30.f, 80.f), Vec2(0.f, -size.y * 0.5f + 62.f));
    tile.caption->SetBold(true);

    Image* ad = UiFactory::CreateImage("Ad", face->transform(), P::accent);
    ad->rectTransform()->SetSizeDelta(Vec2(96.f, 60.f));
    ad->rectTransform()->SetAnchoredPosition(Vec2(size.x * 0.5f - 64.f, size.y * 0.5f - 48.f));
    ad->SetCornerRadius(18.f);
    ad->SetRaycastTarget(false);
    PanelBuilder::Label("Label", ad->transform(), "AD", style.fontSize.small, Vec2(96.f, 60.f), Vec2(0.f))
        ->SetColor(P::accentText);
    tile.adsIcon = ad->gameObject();

    root.AddComponent<CanvasGroup>();
    auto* anim = root.AddComponent<ButtonAnim>();
    anim->btnSound = TypeSound::Button;
    anim->pressAnimType = PressAnimType::Scale;
    anim->showAnimType = ShowAnimType::FromScale;
    anim->initScale = 0.5f;
    anim->showAnimEasingType = EasingType::OutBack;
    anim->unscaleTime = true;
    tile.btn = root.AddComponent<ZEButton>();
    tile.btn->SetTargetGraphic(shade);
    return tile;
}

void RoleTile::Present(GameObject* adsIcon, ZEButton* btn, bool isFree) {
    if (adsIcon) adsIcon->SetActive(!isFree);
    if (btn) {
        // Hidden first, so that Show has a hidden state to animate from.
        btn->Hide(true);
        btn->Show(false);
    }
}

void RoleTile::Pick(bool isFree, const char* placement, std::function<void()> onPicked) {
    if (isFree) {
        // `onPicked` must not be empty, since calling an empty std::function throws. It may
        // replace or destroy the pressed tile: nothing after it touches one.
        onPicked();
        SpendFreePick();
        return;
    }
    // The free pick is left untouched on this path.
    if (auto ads = Singleton<AdManager>::Instance()) ads->ShowRewardedAds(placement, std::move(onPicked));
}

void RoleTile::SpendFreePick() {
    if (auto gm = Singleton<GameManager>::Instance()) gm->data.user.freeRoleSelect = false;
}

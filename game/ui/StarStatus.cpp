/*
 * Switches a star icon between its empty and claimed looks, and assembles the widget from plain
 * images. Build hands the icon and the tick badge to the component, and SetStatus later writes to
 * both. The stored claimed flag tells a change from a repeat, so setting the same status twice
 * redraws the same look without a second pop.
 */
#include "game/ui/StarStatus.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/PanelBuilder.h"

void StarStatus::SetStatus(bool isClaimed) {
    if (icon) icon->SetSprite(isClaimed ? claimed : notClaim);
    if (tick) tick->SetActive(isClaimed);
    // Only the step from unclaimed to claimed pops. The flag is stored at the end of the method
    // because this test needs the previous value.
    if (isClaimed && !_isClaimed && icon) {
        Transform* t = icon->transform();
        // Stops a pop still running on this transform, so two sequences never drive the same
        // scale.
        Tweens::Kill(t);
        Tweens::Sequence()
            .Append(Tweens::Scale(t, Vec3(kPopDownScale), kPopDownSeconds))
            .Append(Tweens::Scale(t, Vec3(1.f), kPopUpSeconds).SetEase(Ease::OutBack))
            .SetTarget(t);
    }
    _isClaimed = isClaimed;
}

StarStatus* StarStatus::Build(GameObject& root) {
    using P = PanelBuilder::Palette;
    auto* rect = root.GetComponent<RectTransform>();
    if (!rect) rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta(Vec2(kSize));
    auto* image = root.AddComponent<Image>();
    image->SetSprite("star_off");
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);

    // A green badge at the lower right with a white check mark made of two strokes.
    Image* badge = UiFactory::CreateImage("Tick", root.transform(), P::green);
    badge->rectTransform()->SetSizeDelta(Vec2(kSize * 0.42f));
    badge->rectTransform()->SetAnchoredPosition(Vec2(kSize * 0.3f, -kSize * 0.3f));
    // Half the badge's side (0.42 / 2) turns the square into a circle, about 40 units across.
    badge->SetCornerRadius(kSize * 0.21f);
    badge->SetRaycastTarget(false);
    Image* shortStroke = UiFactory::CreateImage("Short", badge->transform(), Colors::white);
    shortStroke->rectTransform()->SetSizeDelta(Vec2(kSize * 0.07f, kSize * 0.14f));
    shortStroke->rectTransform()->SetAnchoredPosition(Vec2(-kSize * 0.055f, -kSize * 0.01f));
    shortStroke->transform()->SetLocalEulerAngles(Vec3(0.f, 0.f, 45.f));
    shortStroke->SetRaycastTarget(false);
    Image* longStroke = UiFactory::CreateImage("Long", badge->transform(), Colors::white);
    longStroke->rectTransform()->SetSizeDelta(Vec2(kSize * 0.07f, kSize * 0.26f));
    longStroke->rectTransform()->SetAnchoredPosition(Vec2(kSize * 0.035f, kSize * 0.02f));
    longStroke->transform()->SetLocalEulerAngles(Vec3(0.f, 0.f, -40.f));
    longStroke->SetRaycastTarget(false);
    // Hidden at first, to agree with the empty star sprite and the unclaimed flag.
    badge->gameObject()->SetActive(false);

    auto* status = root.AddComponent<StarStatus>();
    status->icon = image;
    status->tick = badge->gameObject();
    return status;
}

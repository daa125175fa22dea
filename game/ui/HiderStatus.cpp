/*
 * Builds a hider's icon in code and switches it between two pictures. Build creates a ring, a
 * smaller disc with a letter on it and a small tick disc, hands the parts to the component and
 * ends with SetStatus, which decides what shows from then on. No part takes raycasts, so the icon
 * never catches a touch.
 */
#include "game/ui/HiderStatus.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/PanelBuilder.h"

namespace {
constexpr float kTickSize = 56.f;
const Color kAliveColor = Colors::FromHex(0x5ad1ff);
const Color kDeadColor = Colors::FromHex(0x8a3b3b);
const Color kTickColor = Colors::FromHex(0x4cc46a);
}  // namespace

// The flag is stored first and each part is checked on its own, so an icon that lacks a part still
// answers IsDead correctly.
void HiderStatus::SetStatus(bool isDead) {
    _isDead = isDead;
    if (icon) {
        const Picture& picture = isDead ? dead : alive;
        icon->SetSprite(picture.sprite);
        icon->SetColor(picture.color);
    }
    if (iconMark) iconMark->SetText(isDead ? dead.mark : alive.mark);
    if (tick) tick->SetActive(isDead);
}

HiderStatus* HiderStatus::Build(Transform* parent, std::string name) {
    RectTransform* rt = UiFactory::CreateRect(std::move(name), parent);
    rt->SetSizeDelta(Vec2(kSize));
    auto* status = rt->gameObject()->AddComponent<HiderStatus>();
    status->alive = {"hider_alive", kAliveColor, "?"};
    status->dead = {"hider_dead", kDeadColor, "X"};

    Image* ring = UiFactory::CreateImage("Ring", rt->transform(), PanelBuilder::Palette::shade);
    ring->rectTransform()->SetSizeDelta(Vec2(kSize));
    ring->SetCornerRadius(kSize * 0.5f);
    ring->SetRaycastTarget(false);
    Image* icon = UiFactory::CreateImage("Icon", rt->transform(), kAliveColor);
    icon->rectTransform()->SetSizeDelta(Vec2(kSize - 20.f));
    // Half the side as corner radius turns the square into a disc: side 100, radius 50.
    icon->SetCornerRadius((kSize - 20.f) * 0.5f);
    icon->SetRaycastTarget(false);
    // A face on the icon, so the row reads as people to find.
    Text* face = UiFactory::CreateText("Face", icon->transform(), "?", 64);
    face->rectTransform()->SetSizeDelta(Vec2(kSize - 20.f));
    face->SetAlignment(TextAnchor::MiddleCenter);
    face->SetBold(true);
    face->SetRaycastTarget(false);
    status->icon = icon;
    status->iconMark = face;

    Image* tick = UiFactory::CreateImage("Tick", rt->transform(), kTickColor);
    tick->rectTransform()->SetSizeDelta(Vec2(kTickSize));
    // 120 * 0.36 puts the tick 43.2 units right of and below the middle, about 61 units out, so
    // its centre lies on the edge of the ring, whose radius is 60.
    tick->rectTransform()->SetAnchoredPosition(Vec2(kSize * 0.36f, -kSize * 0.36f));
    tick->SetCornerRadius(kTickSize * 0.5f);
    tick->SetRaycastTarget(false);
    Text* mark = UiFactory::CreateText("Mark", tick->transform(), "OK", 26);
    mark->rectTransform()->SetSizeDelta(Vec2(kTickSize));
    mark->SetAlignment(TextAnchor::MiddleCenter);
    mark->SetBold(true);
    mark->SetRaycastTarget(false);
    status->tick = tick->gameObject();
    status->SetStatus(false);
    return status;
}

/*
 * Builds the small UI parts of the reward screens from code. The icons start from an empty square
 * made by IconRoot, and all but the coin are then assembled from Piece rectangles whose sizes and
 * offsets are fractions of the icon's size, so an icon scales as a whole. MakeRoundButton combines
 * a PanelBuilder button, a Piece as caption plate and a Badge, and returns pointers to the parts;
 * ShowCountdown later drives that caption and badge.
 */
#include "game/progression/RewardWidgets.h"

#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/Utils.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/UIPanel.h"
#include "game/ui/ZEButton.h"

namespace {
constexpr float kCloseSize = 110.f;        // the close button's side
// With a side of 110 the button reaches 55 from its centre, so an inset of 24 leaves 31 units
// outside the card on both axes.
constexpr float kCloseInset = 24.f;        // its centre from the card's corner: it overhangs
constexpr float kRoundButtonSize = 170.f;  // the disc of a main-screen button
constexpr float kCaptionHeight = 56.f;

RectTransform* IconRoot(const char* name, Transform* parent, float size, Vec2 position) {
    RectTransform* rt = UiFactory::CreateRect(name, parent);
    rt->SetSizeDelta(Vec2(size));
    rt->SetAnchoredPosition(position);
    return rt;
}
}  // namespace

Image* RewardWidgets::Piece(const char* name, Transform* parent, Vec2 size, Vec2 position,
                            const Color& colour, float radius) {
    Image* image = UiFactory::CreateImage(name, parent, colour);
    image->rectTransform()->SetSizeDelta(size);
    image->rectTransform()->SetAnchoredPosition(position);
    image->SetCornerRadius(radius);
    // Pieces are decoration: with raycasts off, a press goes through to the button they lie on.
    image->SetRaycastTarget(false);
    return image;
}

GameObject* RewardWidgets::CoinIcon(Transform* parent, float size, Vec2 position) {
    RectTransform* rt = IconRoot("Coin", parent, size, position);
    Image* coin = rt->gameObject()->AddComponent<Image>();
    coin->SetSprite("coin");
    coin->SetPreserveAspect(true);
    coin->SetRaycastTarget(false);
    return rt->gameObject();
}

GameObject* RewardWidgets::GiftIcon(Transform* parent, float size, Vec2 position) {
    RectTransform* rt = IconRoot("Gift", parent, size, position);
    Transform* t = rt->transform();
    const float s = size;
    // Laid from back to front. At size 100 the box spans -45 to 11 vertically and the lid 4 to 28,
    // so they overlap without a gap; the ribbon, from -45 to 35, crosses both, and the two bow
    // halves meet at x = 0.
    Piece("Box", t, Vec2(0.78f * s, 0.56f * s), Vec2(0.f, -0.17f * s), Colours::giftShade, 0.08f * s);
    Piece("Lid", t, Vec2(0.9f * s, 0.24f * s), Vec2(0.f, 0.16f * s), Colours::gift, 0.06f * s);
    Piece("RibbonDown", t, Vec2(0.16f * s, 0.8f * s), Vec2(0.f, -0.05f * s), Colours::ribbon);
    Piece("BowLeft", t, Vec2(0.26f * s, 0.2f * s), Vec2(-0.13f * s, 0.37f * s), Colours::ribbon, 0.1f * s);
    Piece("BowRight", t, Vec2(0.26f * s, 0.2f * s), Vec2(0.13f * s, 0.37f * s), Colours::ribbon, 0.1f * s);
    return rt->gameObject();
}

GameObject* RewardWidgets::KeyIcon(Transform* parent, float size, Vec2 position) {
    RectTransform* rt = IconRoot("Key", parent, size, position);
    Transform* t = rt->transform();
    const float s = size;
    // A radius of half the side makes the bow and the hole circles with one centre. The hole is a
    // disc in the panel's shade colour, not a real opening, so it must come after the bow.
    Piece("Bow", t, Vec2(0.46f * s), Vec2(0.f, 0.24f * s), Colours::metal, 0.23f * s);
    Piece("Hole", t, Vec2(0.18f * s), Vec2(0.f, 0.24f * s), PanelBuilder::Palette::shade, 0.09f * s);
    Piece("Shaft", t, Vec2(0.14f * s, 0.58f * s), Vec2(0.f, -0.2f * s), Colours::metal, 0.05f * s);
    // Both bits begin inside the shaft: at size 100 it reaches 7 to the right, and they start at 3
    // and end at 23 and 17.
    Piece("Bit1", t, Vec2(0.2f * s, 0.1f * s), Vec2(0.13f * s, -0.4f * s), Colours::metal);
    Piece("Bit2", t, Vec2(0.14f * s, 0.1f * s), Vec2(0.1f * s, -0.24f * s), Colours::metal);
    return rt->gameObject();
}

GameObject* RewardWidgets::ChestIcon(Transform* parent, float size, Vec2 position) {
    RectTransform* rt = IconRoot("Chest", parent, size, position);
    Transform* t = rt->transform();
    const float s = size;
    Piece("Body", t, Vec2(0.9f * s, 0.52f * s), Vec2(0.f, -0.18f * s), Colours::wood, 0.06f * s);
    Piece("Lid", t, Vec2(0.94f * s, 0.34f * s), Vec2(0.f, 0.22f * s), Colours::woodShade, 0.12f * s);
    // Covers the seam: at size 100 the lid starts at 5 and the body ends at 8, while the band runs
    // from 2.5 to 9.5. The lock comes last, to lie over the band.
    Piece("Band", t, Vec2(0.94f * s, 0.07f * s), Vec2(0.f, 0.06f * s), Colours::metal);
    Piece("Lock", t, Vec2(0.18f * s, 0.22f * s), Vec2(0.f, 0.02f * s), Colours::metal, 0.04f * s);
    return rt->gameObject();
}

ZEButton* RewardWidgets::CloseButton(RectTransform* card, UIPanel& panel) {
    ZEButton* close = PanelBuilder::Button("Close", card->transform(), "X", Vec2(kCloseSize), Vec2(0.f),
                                           Colours::badge, Colours::giftShade);
    RectTransform* rt = RectTransform::Of(close->gameObject());
    // Both anchors on the top-right corner make the position below an offset from that corner, so
    // the button stays there whatever the card's size.
    rt->SetAnchors(Vec2(1.f), Vec2(1.f));
    rt->SetAnchoredPosition(Vec2(-kCloseInset));
    // The listener holds a Ref and tests it, so a press does nothing once the panel is gone.
    Ref<UIPanel> self(&panel);
    close->onClick.AddListener(&panel, [self] {
        if (self) self->Close();
    });
    return close;
}

GameObject* RewardWidgets::Badge(Transform* parent, float size) {
    Image* dot = UiFactory::CreateImage("Notif", parent, Colours::badge);
    RectTransform* rt = dot->rectTransform();
    rt->SetAnchors(Vec2(1.f), Vec2(1.f));
    rt->SetSizeDelta(Vec2(size));
    // At the default size of 56 the centre lies 16.8 units inside the corner and the radius is 28,
    // so the dot sticks out by 11.2.
    rt->SetAnchoredPosition(Vec2(-size * 0.3f));
    dot->SetCornerRadius(size * 0.5f);
    dot->SetRaycastTarget(false);
    Text* mark = UiFactory::CreateText("Mark", rt->transform(), "!", static_cast<int>(size * 0.7f));
    // Anchors from 0 to 1 with no extra size stretch the text over the whole dot, which keeps the
    // mark centred at any badge size.
    mark->rectTransform()->SetAnchors(Vec2(0.f), Vec2(1.f));
    mark->rectTransform()->SetSizeDelta(Vec2(0.f));
    mark->SetAlignment(TextAnchor::MiddleCenter);
    mark->SetBold(true);
    mark->SetRaycastTarget(false);
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

void RewardWidgets::ShowCountdown(Text* caption, GameObject* badge, int secondsLeft, const char* readyText) {
    // Zero still counts as waiting: at 0 the caption shows the formatted time, and only from -1 on
    // does it show the ready text. Caption and badge may each be null.
    const bool ready = secondsLeft < 0;
    if (badge) badge->SetActive(ready);
    if (caption) caption->SetText(ready ? readyText : Utils::ToTimeFormatCompact(secondsLeft));
}

RewardWidgets::RoundButton RewardWidgets::MakeRoundButton(GameObject& root, const Color& face,
                                                          const Color& shade) {
    const UiStyle& style = UiStyle::Current();
    RoundButton out;
    RectTransform* rt = RectTransform::Of(&root);
    // The root is 170 by 198. The disc is raised by 14, so its top edge, at 14 + 85 = 99, meets
    // the root's top, and the caption gets the room below.
    rt->SetSizeDelta(Vec2(kRoundButtonSize, kRoundButtonSize + kCaptionHeight * 0.5f));
    out.button = PanelBuilder::Button("Button", root.transform(), "", Vec2(kRoundButtonSize),
                                      Vec2(0.f, kCaptionHeight * 0.25f), face, shade);
    // Rounds every image the button is made of, so that no square layer shows behind the disc.
    // This has to run before the badge is added under the button, or the badge would get this
    // radius as well.
    for (Image* image : out.button->gameObject()->GetComponentsInChildren<Image>())
        image->SetCornerRadius(kRoundButtonSize * 0.5f);
    // Depends on PanelBuilder::Button naming its front layer "Face".
    out.face = out.button->transform()->Find("Face");
    // The plate's centre is at -79 and its top at -51, while the disc ends at -71, so the plate
    // covers the lowest 20 units of the disc.
    Image* plate =
        Piece("Caption", root.transform(), Vec2(kRoundButtonSize + 20.f, kCaptionHeight),
              Vec2(0.f, -kRoundButtonSize * 0.5f + 6.f), PanelBuilder::Palette::shade, kCaptionHeight * 0.5f);
    out.caption = PanelBuilder::Label("Text", plate->transform(), "", style.fontSize.small - 6,
                                      Vec2(kRoundButtonSize + 10.f, kCaptionHeight), Vec2(0.f));
    out.caption->SetBold(true);
    out.badge = Badge(out.button->transform());
    return out;
}

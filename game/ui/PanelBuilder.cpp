/*
 * Assembles panel pieces as trees of rectangles, images and texts, and returns the part a caller
 * goes on to use, such as the card, the label or the fill image. Place and Stretch do the shared
 * layout: the first leaves the anchors alone, the second ties a rectangle to its parent's edges. A
 * popup needs its parts in order, since PopupSlide looks up the alpha group that Root adds and
 * takes the rectangle that Card returns.
 */
#include "game/ui/PanelBuilder.h"

#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/UIPanel.h"
#include "game/ui/ZEButton.h"

namespace {
void Place(RectTransform* rt, Vec2 size, Vec2 position) {
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
}
}  // namespace

void PanelBuilder::Stretch(RectTransform* rt) {
    rt->SetAnchors(Vec2(0.f), Vec2(1.f));
    // With the anchors on opposite corners, the size is an addition to the parent's, so zero means
    // an exact fit.
    rt->SetSizeDelta(Vec2(0.f));
    rt->SetAnchoredPosition(Vec2(0.f));
}

RectTransform* PanelBuilder::Anchored(const char* name, Transform* parent, Vec2 anchor, Vec2 size,
                                      Vec2 position) {
    RectTransform* rt = UiFactory::CreateRect(name, parent);
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

VirtualJoystick* PanelBuilder::MoveStick(Transform* parent) {
    const Color stickColor = Colors::FromHex(0xffffff, 0.22f);
    const Color knobColor = Colors::FromHex(0xffffff, 0.75f);
    Image* area = UiFactory::CreateImage("Joystick", parent, Colors::FromHex(0x000000, 0.f));
    Stretch(area->rectTransform());
    Image* base = UiFactory::CreateImage("Base", area->transform(), stickColor);
    RectTransform* b = base->rectTransform();
    b->SetAnchors(Vec2(0.5f, 0.f), Vec2(0.5f, 0.f));
    b->SetSizeDelta(Vec2(kMoveStickSize));
    b->SetAnchoredPosition(Vec2(0.f, 420.f));
    // Half the side as radius makes a circle: 160 for 320. The knob follows suit with 134.4 across
    // and a radius of 67.2.
    base->SetCornerRadius(kMoveStickSize * 0.5f);
    // Base and knob let the pointer through, so that the drag reaches the area that holds the
    // joystick.
    base->SetRaycastTarget(false);
    Image* knob = UiFactory::CreateImage("Knob", b->transform(), knobColor);
    knob->rectTransform()->SetSizeDelta(Vec2(kMoveStickSize * 0.42f));
    knob->SetCornerRadius(kMoveStickSize * 0.21f);
    knob->SetRaycastTarget(false);
    auto* stick = area->gameObject()->AddComponent<VirtualJoystick>();
    stick->SetBackground(b);
    stick->SetKnob(knob->rectTransform());
    stick->SetRadius(kMoveStickSize * 0.5f);
    stick->SetDeadZone(0.1f);
    stick->SetDynamic(true);
    return stick;
}

VirtualJoystick* PanelBuilder::LookStick(Transform* parent) {
    Image* area = UiFactory::CreateImage("LookJoystick", parent, Colors::FromHex(0x000000, 0.f));
    RectTransform* rt = area->rectTransform();
    // The right third, clear of the bottom where the movement stick rests and of the top bar.
    rt->SetAnchors(Vec2(kLookAreaLeft, 0.16f), Vec2(1.f, 0.8f));
    // No size beyond the anchors: on a 1080-wide canvas the area is 0.34 of it, about 367 units.
    rt->SetSizeDelta(Vec2(0.f));
    rt->SetAnchoredPosition(Vec2(0.f));
    // Bare rectangles without images: the joystick gets the base and knob it works with, but
    // nothing is drawn.
    RectTransform* base = UiFactory::CreateRect("Base", rt->transform());
    base->SetSizeDelta(Vec2(kMoveStickSize));
    RectTransform* knob = UiFactory::CreateRect("Knob", base->transform());
    auto* stick = area->gameObject()->AddComponent<VirtualJoystick>();
    stick->horizontalAxis = "HorizontalRot";
    stick->verticalAxis = "VerticalRot";
    stick->SetBackground(base);
    stick->SetKnob(knob);
    stick->SetRadius(kMoveStickSize * 0.5f);
    stick->SetDynamic(true);
    return stick;
}

RectTransform* PanelBuilder::Root(GameObject& root) {
    RectTransform* rt = RectTransform::Of(&root);
    Stretch(rt);
    // Without this group a popup would slide with no fade, as PanelAnim skips fades when
    // rootGraphic is empty.
    root.AddComponent<CanvasGroup>();
    return rt;
}

Image* PanelBuilder::Backdrop(Transform* parent) {
    Image* dim = UiFactory::CreateImage("Backdrop", parent, UiStyle::Current().panel.overlay);
    Stretch(dim->rectTransform());
    return dim;
}

RectTransform* PanelBuilder::Card(Transform* parent, Vec2 size, Vec2 position) {
    const UiStyle& style = UiStyle::Current();
    RectTransform* card = UiFactory::CreateRect("Card", parent);
    Place(card, size, position);
    const float radius = style.cornerRadius * 1.75f;
    Image* shade = UiFactory::CreateImage("Shade", card->transform(), Palette::shade);
    Stretch(shade->rectTransform());
    // Has to follow Stretch, which resets the position. Being the same size as the face but 18
    // units lower, the shade shows as a strip under the card.
    shade->rectTransform()->SetAnchoredPosition(Vec2(0.f, -18.f));
    shade->SetCornerRadius(radius);
    Image* face = UiFactory::CreateImage("Face", card->transform(), style.panel.background);
    Stretch(face->rectTransform());
    face->SetCornerRadius(radius);
    return card;
}

Text* PanelBuilder::TitleRibbon(RectTransform* card, std::string title) {
    const UiStyle& style = UiStyle::Current();
    Image* ribbon = UiFactory::CreateImage("Ribbon", card->transform(), Palette::accent);
    RectTransform* rt = ribbon->rectTransform();
    rt->SetAnchors(Vec2(0.f, 1.f), Vec2(1.f, 1.f));
    rt->SetPivot(Vec2(0.5f, 1.f));
    // The width is relative to the card and the height is absolute, as the anchors span only the
    // top edge: a 900-wide card gets an 820-wide ribbon, 40 in from each side. With the pivot at
    // the top, the ribbon's upper edge sits 40 below the card's.
    rt->SetSizeDelta(Vec2(-80.f, 150.f));
    rt->SetAnchoredPosition(Vec2(0.f, -40.f));
    ribbon->SetCornerRadius(style.cornerRadius * 1.4f);
    Text* label = UiFactory::CreateText("Title", rt->transform(), std::move(title), style.fontSize.title);
    Stretch(label->rectTransform());
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Palette::accentText);
    label->SetBold(true);
    label->SetRaycastTarget(false);
    return label;
}

Text* PanelBuilder::Label(const char* name, Transform* parent, std::string text, int fontSize, Vec2 size,
                          Vec2 position, TextAnchor alignment) {
    Text* label = UiFactory::CreateText(name, parent, std::move(text), fontSize);
    Place(label->rectTransform(), size, position);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

ZEButton* PanelBuilder::Button(const char* name, Transform* parent, std::string label, Vec2 size,
                               Vec2 position, const Color& face, const Color& shade) {
    const UiStyle& style = UiStyle::Current();
    RectTransform* rt = UiFactory::CreateRect(name, parent);
    Place(rt, size, position);
    GameObject* go = rt->gameObject();
    const float radius = style.cornerRadius * 1.5f;
    // The shade sits on the button's own object and is its target graphic; face and label pass
    // pointers on to it.
    Image* back = go->AddComponent<Image>();
    back->SetColor(shade);
    back->SetCornerRadius(radius);
    Image* top = UiFactory::CreateImage("Face", rt->transform(), face);
    top->rectTransform()->SetAnchors(Vec2(0.f), Vec2(1.f));
    // The face stops 14 units above the lower edge, leaving the shade visible there: a 120-high
    // button has a 106-high face.
    top->rectTransform()->SetOffsetMin(Vec2(0.f, 14.f));
    top->rectTransform()->SetOffsetMax(Vec2(0.f));
    top->SetCornerRadius(radius);
    top->SetRaycastTarget(false);
    Text* text = UiFactory::CreateText("Label", top->transform(), std::move(label), style.fontSize.button);
    Stretch(text->rectTransform());
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(style.button.label);
    text->SetBold(true);
    text->SetRaycastTarget(false);

    go->AddComponent<CanvasGroup>();
    auto* anim = go->AddComponent<ButtonAnim>();
    anim->btnSound = TypeSound::Button;
    anim->pressAnimType = PressAnimType::Scale;
    anim->unscaleTime = true;
    auto* button = go->AddComponent<ZEButton>();
    button->SetTargetGraphic(back);
    return button;
}

Image* PanelBuilder::FillBar(const char* name, Transform* parent, Vec2 size, Vec2 position) {
    RectTransform* bar = UiFactory::CreateRect(name, parent);
    Place(bar, size, position);
    Image* track = UiFactory::CreateImage("Track", bar->transform(), Palette::track);
    Stretch(track->rectTransform());
    track->SetCornerRadius(size.y * 0.5f);
    Image* fill = UiFactory::CreateImage("Fill", bar->transform(), Palette::fill);
    RectTransform* rt = fill->rectTransform();
    rt->SetAnchors(Vec2(0.f), Vec2(1.f));
    // Insets the fill by 8 on each side, so a height above 16 is needed for anything to show.
    // Taking the same 8 off the radius keeps the corners concentric: a 48-high bar has 24 outside
    // and 16 inside.
    rt->SetOffsetMin(Vec2(8.f));
    rt->SetOffsetMax(Vec2(-8.f));
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(Image::OriginHorizontal::Left);
    fill->SetCornerRadius(size.y * 0.5f - 8.f);
    return fill;
}

// Configures the animation but does not call its Setup; until that runs, StartAnimIn and
// StartAnimOut return at once.
PanelAnim* PanelBuilder::PopupSlide(UIPanel& panel, RectTransform* card, AnimInType in, AnimOutType out) {
    auto* anim = panel.gameObject()->AddComponent<PanelAnim>();
    anim->animIn = in;
    anim->animOut = out;
    // Beside a slide, the fade takes three quarters of each time, 0.225 s in and 0.1875 s out, so
    // it ends before the slide does.
    anim->animInTime = 0.3f;
    anim->animOutTime = 0.25f;
    anim->animInEasingType = EasingType::OutCubic;
    anim->animOutEasingType = EasingType::InQuad;
    anim->unscaleTime = true;
    // With a popup set, a slide moves the card alone, while the fade covers the panel's whole
    // alpha group.
    anim->popup = card;
    anim->rootGraphic = panel.gameObject()->GetComponent<CanvasGroup>();
    panel.panelAnimator = anim;
    return anim;
}

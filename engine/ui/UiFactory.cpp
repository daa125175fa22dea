/*
 * Builds UI objects in layers: a game object with its RectTransform comes first, then the
 * component, then the values taken from the current style. The image and text helpers start from
 * CreateRect. CreateButton puts both together and overrides part of what CreateText set.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"

Canvas* UiFactory::CreateCanvas(std::string name, int sortingOrder, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    // Called for its effect alone: the object has its RectTransform before the Canvas is added.
    RectTransform::Of(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform* UiFactory::CreateRect(std::string name, Transform* parent) {
    return RectTransform::Of(GameObject::Create(std::move(name), parent));
}

RectTransform* UiFactory::CreateStretched(std::string name, Transform* parent) {
    RectTransform* rt = CreateRect(std::move(name), parent);
    // With the anchors on opposite corners, the size delta is a difference from the parent's size,
    // so zero means an exact fit: 300 x 200 in a 300 x 200 parent.
    rt->SetAnchors(Vec2(0.f), Vec2(1.f));
    rt->SetSizeDelta(Vec2(0.f));
    rt->SetAnchoredPosition(Vec2(0.f));
    return rt;
}

Image* UiFactory::CreateImage(std::string name, Transform* parent, const Color& color) {
    RectTransform* rt = CreateRect(std::move(name), parent);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* UiFactory::CreateText(std::string name, Transform* parent, std::string text, int fontSize) {
    const UiStyle& style = UiStyle::Current();
    RectTransform* rt = CreateRect(std::move(name), parent);
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->SetText(std::move(text));
    // Zero or less selects the style's body size, so the default argument does not reach
    // SetFontSize, which would raise it to 1.
    label->SetFontSize(fontSize > 0 ? fontSize : style.fontSize.body);
    label->SetColor(style.panel.text);
    return label;
}

Button* UiFactory::CreateButton(std::string name, Transform* parent, std::string label) {
    const UiStyle& style = UiStyle::Current();
    Image* image = CreateImage(std::move(name), parent);
    image->SetCornerRadius(style.cornerRadius);
    GameObject* go = image->gameObject();
    auto* button = go->AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->SetColors(style.ButtonColors());
    Text* text = CreateText("Label", go->transform(), std::move(label), style.fontSize.button);
    // Replaces the panel text colour that CreateText has just applied.
    text->SetColor(style.button.label);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    RectTransform* rt = text->rectTransform();
    rt->SetAnchors(Vec2(0.f), Vec2(1.f));
    rt->SetSizeDelta(Vec2(0.f));
    rt->SetAnchoredPosition(Vec2(0.f));
    return button;
}

#pragma once
// Shorthands for building UI in code: each makes an object with a RectTransform under `parent`
// (centred, 100 x 100 unless said otherwise) and the component asked for, styled from
// UiStyle::Current(). Inside a template builder the components wake when the builder ends.
#include <string>

#include "engine/core/Math.h"

class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;

class UiFactory {
public:
    static Canvas* CreateCanvas(std::string name, int sortingOrder = 0, Transform* parent = nullptr);
    static RectTransform* CreateRect(std::string name, Transform* parent);
    // Anchored to the parent's four edges with no margin: covers the parent.
    static RectTransform* CreateStretched(std::string name, Transform* parent);
    static Image* CreateImage(std::string name, Transform* parent, const Color& color = Colors::white);
    static Text* CreateText(std::string name, Transform* parent, std::string text, int fontSize = 0);
    // A rounded white image tinted with the style's button colours, with a centred label child
    // named "Label" that lets pointers through to the button.
    static Button* CreateButton(std::string name, Transform* parent, std::string label = {});
};

#pragma once
// The name tag over a character's head (the player and every bot hider). It always faces the
// camera; hiding it hides only the text, the component keeps running. On screen it is white text
// on a soft dark plate, as tall as the UI's small text, standing just above the head.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "game/core/ZEBehaviour.h"

class Camera;

class CharacterName : public ZEBehaviour {
public:
    static constexpr float kHeight = 2.1f;  // metres above the character's feet
    // Sizes below are pixels of a UI kReferenceWidth wide, scaled with the UI.
    static constexpr float kReferenceWidth = 1080.f;
    static constexpr float kFontSize = 40.f;      // the UI's small text
    static constexpr float kPadX = 18.f;          // the plate's margin beside the text
    static constexpr float kPlateHeight = 1.35f;  // the plate's height, in font sizes
    static constexpr float kLift = 4.f;           // the plate's bottom above the tag's point
    static constexpr float kMaxWidth = 420.f;     // a long name is cut to this (with its plate)

    Ref<GameObject> nameText;  // the shown text's object

    void SetName(const std::string& name);  // stores it and shows the tag
    const std::string& Name() const { return _name; }
    void SetActive(bool shown);  // the text only
    bool IsShown() const;

    void Awake() override;
    void LateUpdate() override;

    // The plate of a tag whose point is `anchor` (UI pixels, y up) on a UI `uiWidth` wide, for
    // text `textWidth` pixels wide at that size: centred above the point.
    static Rect PlateRect(Vec2 anchor, float textWidth, float uiWidth);
    static float FontSize(float uiWidth) { return kFontSize * uiWidth / kReferenceWidth; }

private:
    void Draw() const;  // the plate and text where the tag stands on screen, in the UI pass
    std::string _name;
    Ref<Camera> _mainCam;
};

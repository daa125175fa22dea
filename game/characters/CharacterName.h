#pragma once
// The name tag over a character's head (the player and every bot hider). It always faces the
// camera; hiding it hides only the text, the component keeps running.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class Camera;

class CharacterName : public ZEBehaviour {
public:
    static constexpr float kHeight = 2.1f;    // metres above the character's feet
    static constexpr float kFontSize = 30.f;  // pixels on a screen kReferenceWidth wide
    static constexpr float kReferenceWidth = 1080.f;
    static constexpr float kBoxWidth = 400.f;

    Ref<GameObject> nameText;  // the shown text's object

    void SetName(const std::string& name);  // stores it and shows the tag
    const std::string& Name() const { return _name; }
    void SetActive(bool shown);  // the text only
    bool IsShown() const;

    void Awake() override;
    void LateUpdate() override;

private:
    void Draw() const;  // the text where the tag stands on screen, in the UI pass
    std::string _name;
    Ref<Camera> _mainCam;
};

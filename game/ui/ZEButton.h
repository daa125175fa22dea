#pragma once
// The game's push button: a Button whose show and hide go through its ButtonAnim when it has
// one (then the button's own colour tint is off: the animation is its feedback). Every button
// that screens show or hide in code is one of these.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class ButtonAnim;

class ZEButton : public Button {
public:
    Ref<ButtonAnim> buttonAnim;  // absent: shows and hides at once

    void Awake() override;
    // Links the ButtonAnim on the same object, if any, and switches the colour tint off for it.
    void Setup();
    // Activates the object; plays the show animation unless instant.
    void Show(bool instant);
    // Deactivates the object, at once when instant or without an animation, else when the hide
    // animation ends.
    void Hide(bool instant);
    // Hides the button at once and shows it (animated) after `seconds` of real time; the wait is
    // a tween on `owner`, so killing the owner's tweens cancels it.
    void ShowAfter(float seconds, Object* owner);
};

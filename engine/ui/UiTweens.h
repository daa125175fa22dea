#pragma once
// Tweens of UI values, targeted at the control they move (so Tweens::Kill(control) stops them)
// and safe when the control is destroyed mid-tween.
#include "engine/tween/Tween.h"

class CanvasGroup;
class Slider;

class UiTweens {
public:
    static Tween Alpha(CanvasGroup* group, float to, float seconds);
    static Tween Value(Slider* slider, float to, float seconds);
};

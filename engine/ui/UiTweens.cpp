/*
 * Builds float tweens whose getter and setter each hold a Ref to the control, so once it is gone
 * the getter reads 0 and the setter does nothing. The raw pointer is used only to fill the Ref and
 * to mark the target.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

Tween UiTweens::Alpha(CanvasGroup* group, float to, float seconds) {
    Ref<CanvasGroup> ref(group);
    return Tweens::To<float>([ref] { return ref ? ref->alpha() : 0.f; },
                             [ref](float a) {
                                 if (ref) ref->SetAlpha(a);
                             },
                             to, seconds)
        .SetTarget(group);
}

Tween UiTweens::Value(Slider* slider, float to, float seconds) {
    Ref<Slider> ref(slider);
    return Tweens::To<float>([ref] { return ref ? ref->value() : 0.f; },
                             [ref](float v) {
                                 if (ref) ref->SetValue(v);
                             },
                             to, seconds)
        .SetTarget(slider);
}

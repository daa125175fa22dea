/*
 * Routes showing and hiding through the linked ButtonAnim, or straight through the object's active
 * state when there is none. Awake links the animation through Setup, which has to run before Show
 * and Hide can animate.
 */
#include "game/ui/ZEButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/ui/ButtonAnim.h"

void ZEButton::Awake() {
    Button::Awake();
    Setup();
}

void ZEButton::Setup() {
    buttonAnim = GetComponent<ButtonAnim>();
    if (buttonAnim) SetTransition(SelectableTransition::None);
}

void ZEButton::Show(bool instant) {
    gameObject()->SetActive(true);
    if (!buttonAnim) return;
    // An instant show also ends a hide still running, whose end would switch the button off.
    if (instant)
        buttonAnim->StopAnim();
    else
        buttonAnim->ShowAnim({});
}

void ZEButton::Hide(bool instant) {
    if (instant || !buttonAnim) {
        gameObject()->SetActive(false);
        return;
    }
    // The object may be destroyed before the animation ends, hence the Ref.
    buttonAnim->HideAnim([object = Ref<GameObject>(gameObject())] {
        if (object) object->SetActive(false);
    });
}

void ZEButton::ShowAfter(float seconds, Object* owner) {
    // Instant, so no hide animation of its own can end later and switch the button off.
    Hide(true);
    Tweens::DelayedCall(
        seconds,
        [button = Ref<ZEButton>(this)] {
            if (button) button->Show(false);
        },
        true)
        .SetTarget(owner);
}

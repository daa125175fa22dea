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
    if (!instant && buttonAnim) buttonAnim->ShowAnim({});
}

void ZEButton::Hide(bool instant) {
    if (instant || !buttonAnim) {
        gameObject()->SetActive(false);
        return;
    }
    buttonAnim->HideAnim([object = Ref<GameObject>(gameObject())] {
        if (object) object->SetActive(false);
    });
}

void ZEButton::ShowAfter(float seconds, Object* owner) {
    Hide(true);
    Tweens::DelayedCall(
        seconds,
        [button = Ref<ZEButton>(this)] {
            if (button) button->Show(false);
        },
        true)
        .SetTarget(owner);
}

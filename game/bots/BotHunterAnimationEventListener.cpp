/*
 * Forwards the "Throw" animation event of the current outfit to the hunter, with Update moving the
 * subscription along when the outfit's animator changes.
 */
#include "game/bots/BotHunterAnimationEventListener.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "game/bots/BotHunter.h"
#include "game/progression/HunterSkinManager.h"

void BotHunterAnimationEventListener::ThrowProp() {
    if (botHunter) botHunter->TryThrowProp();
}

void BotHunterAnimationEventListener::Update() {
    if (!_skins)
        _skins = GetComponent<HunterSkinManager>();  // once: GetComponent casts its way through the list
    HunterSkinManager* skins = _skins.get();
    Animator* animator = skins ? skins->CurrentSkin().animator.get() : nullptr;
    // Without this check a listener would be added every frame, and one event would call ThrowProp
    // repeatedly.
    if (animator == _listened.get()) return;
    _listened = animator;
    if (animator)
        animator->AddEventListener(this, [this](const AnimationEvent& e) {
            if (e.name == "Throw") ThrowProp();
        });
}

/*
 * Checks the current outfit's animator each frame and listens for the throw event on whichever one
 * is in use, passing it on to the hunter.
 */
#include "game/characters/PlayerHunterAnimationEventListener.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "game/characters/PlayerHunter.h"
#include "game/progression/HunterSkinManager.h"

void PlayerHunterAnimationEventListener::ThrowProp() {
    if (playerHunter) playerHunter->ThrowProp();
}

void PlayerHunterAnimationEventListener::Update() {
    auto* skins = GetComponent<HunterSkinManager>();
    Animator* animator = skins ? skins->CurrentSkin().animator.get() : nullptr;
    // Subscribes only when the animator changes; otherwise every frame would add another listener.
    if (animator == _listened.get()) return;
    _listened = animator;
    if (animator)
        animator->AddEventListener(this, [this](const AnimationEvent& e) {
            if (e.name == "Throw") ThrowProp();
        });
}

/*
 * Plays the footstep sounds when the worn outfit's animator reports a step. Update compares the
 * current outfit's animator with the one last listened to and subscribes on a change; OnEvent then
 * picks the left or right sound by the event's name and ignores other names.
 */
#include "game/characters/PlayerHiderAnimationEventListener.h"

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "game/progression/SkinManager.h"
#include "game/ui/AudioAssistant.h"

void PlayerHiderAnimationEventListener::FootStepLeft() { AudioAssistant::Shot(TypeSound::FootstepLeft); }
void PlayerHiderAnimationEventListener::FootStepRight() { AudioAssistant::Shot(TypeSound::FootstepRight); }

void PlayerHiderAnimationEventListener::Update() {
    if (!_skins) _skins = GetComponent<SkinManager>();  // once: GetComponent casts its way through the list
    SkinManager* skins = _skins.get();
    Animator* animator = skins ? skins->CurrentSkin().animator.get() : nullptr;
    // Subscribing again each frame would pile up listeners and repeat every step's sound.
    if (animator == _listened.get()) return;
    _listened = animator;
    if (animator) _handle = animator->AddEventListener(this, [this](const AnimationEvent& e) { OnEvent(e); });
}

void PlayerHiderAnimationEventListener::OnEvent(const AnimationEvent& event) {
    if (event.name == "FootstepLeft")
        FootStepLeft();
    else if (event.name == "FootstepRight")
        FootStepRight();
}

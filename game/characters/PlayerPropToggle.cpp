/*
 * Lets the movement relays drive the inherited swap; without a PlayerMovement nothing is
 * subscribed, so walking and stopping leave the disguise alone.
 */
#include "game/characters/PlayerPropToggle.h"

#include "game/characters/PlayerMovement.h"
#include "game/ui/AudioAssistant.h"

void PlayerPropToggle::Awake() {
    if (!movement) movement = GetComponent<PlayerMovement>();
    if (!movement) return;
    movement->OnStartMove.AddListener(this, &PropToggle::ShowPerson);
    movement->OnStopMove.AddListener(this, &PropToggle::ShowProp);
}

void PlayerPropToggle::Poof(bool isProp) {
    PropToggle::Poof(isProp);
    if (isProp) AudioAssistant::Shot(TypeSound::Poof);
}

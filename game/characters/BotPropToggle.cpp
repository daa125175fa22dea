/*
 * Ties the inherited person and prop switches to the bot's movement relays on creation.
 */
#include "game/characters/BotPropToggle.h"

#include "game/bots/BotHider.h"

void BotPropToggle::Awake() {
    if (!bot) bot = GetComponent<BotHider>();
    if (!bot) return;
    bot->OnStartMove.AddListener(this, &PropToggle::ShowPerson);
    bot->OnStopMove.AddListener(this, &PropToggle::ShowProp);
}

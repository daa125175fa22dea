/*
 * Gives the bots' registration step an empty body, registering nothing.
 */
#include "game/bots/RegisterBots.h"

void RegisterBots(GameRegistry&) {}

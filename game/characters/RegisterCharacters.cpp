/*
 * Registers nothing: the body is empty and the registry stays untouched.
 */
#include "game/characters/RegisterCharacters.h"

void RegisterCharacters(GameRegistry&) {}

#pragma once
// The characters' part of the game's registration (their templates, once they have some).
class GameRegistry;

void RegisterCharacters(GameRegistry& registry);

#pragma once
// The bots' part of the game's registration (their templates, once they have some).
class GameRegistry;

void RegisterBots(GameRegistry& registry);

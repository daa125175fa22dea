#pragma once
// The core's part of the game's registration: the scenes' builders.
class GameRegistry;

void RegisterCore(GameRegistry& registry);

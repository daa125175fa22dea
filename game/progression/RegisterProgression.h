#pragma once
// The progression folder's part of the game's registration: the reward popups' templates (into
// the configuration manager's panel catalogue, so the designer data is loaded first).
class GameRegistry;

void RegisterProgression(GameRegistry& registry);

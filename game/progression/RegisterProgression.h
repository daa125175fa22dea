#pragma once
// The progression folder's part of the game's registration: the outfit panels (the shop, the
// hunter unlock screen, the hunter selection) and the reward popups' templates go into the
// configuration manager's panel catalogue, so the designer data is loaded first.
class GameRegistry;

void RegisterProgression(GameRegistry& registry);

#pragma once
// The progression folder's part of start-up (see GameRegistry): the outfit panels (the shop, the
// hunter unlock screen, the hunter selection) go into the panel catalogue.
class GameRegistry;

void RegisterProgression(GameRegistry& registry);

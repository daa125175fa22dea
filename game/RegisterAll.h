#pragma once
// Connects the whole game to an engine: every game folder's Register function, in the order
// below. The app and the test fixture both call this and nothing else to wire the game.
// Call it once per engine, after the designer data is loaded (GameScenes::LoadDesignerData)
// and before the start-up scene; a second call on the same engine does nothing.
//
// A new game folder adds its Register function here; see game/core/GameRegistry.h.
class Engine;
class GameRegistry;

GameRegistry& RegisterAll(Engine& engine);

#pragma once
// The match's part of the game's registration: what the gameplay scenes hold and the
// game manager's hand-over to the match once a level's scene and map are loaded.
class GameRegistry;

void RegisterMatch(GameRegistry& registry);

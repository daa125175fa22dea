#pragma once
// Connects the collect mode to the game: its templates, the collect gameplay scene's controller
// and the game manager's hand-over to it once a collect level has loaded.
class GameRegistry;

void RegisterCollect(GameRegistry& registry);

#pragma once
// The UI's part of the game's registration: the panel templates (into the configuration
// manager's panel catalogue, so the designer data is loaded first), the UI's managers in the
// start-up scene, and the links it answers: initGui, loadScene, showMapLoadFailed, playMusic.
class GameRegistry;

void RegisterUi(GameRegistry& registry);

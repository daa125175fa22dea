#pragma once
// Start-up of the user interface: puts the panel templates into the panel catalogue
// (ConfigManager's uiConfig) and connects the game manager's UI steps (GameLinks: initGui,
// loadScene, showMapLoadFailed) to the GUIManager and the LoadingManager. The app calls
// RegisterAll once, after the designer data is loaded and before the start-up scene.
#include <functional>
#include <string>

class GameUi {
public:
    static void RegisterAll();
    // The templates alone (sandboxes and tests that build their own links).
    static void RegisterPanels();
    static void RegisterLinks();
    // The map of the level could not be loaded: a message with a Retry button. The loading
    // overlay, which would cover it, is lifted while the message shows and put back for the retry.
    static void ShowMapLoadFailed(const std::string& message, std::function<void()> retry);
};

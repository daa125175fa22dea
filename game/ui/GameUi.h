#pragma once
// The UI's answers to the game core: the panel templates of the panel catalogue
// (ConfigManager's uiConfig) and the map-failure message. RegisterUi connects them.
#include <functional>
#include <string>

class GameUi {
public:
    // Puts the panel templates into the panel catalogue (idempotent).
    static void RegisterPanels();
    // The map of the level could not be loaded: a message with a Retry button. The loading
    // overlay, which would cover it, is lifted while the message shows and put back for the retry.
    static void ShowMapLoadFailed(const std::string& message, std::function<void()> retry);
};

#pragma once
// A short message that closes itself: a card with one line of text near the bottom of the
// screen, over whatever is showing (no backdrop, so it never hides the screen that raised it).
// Used for "not enough money", "no video" and the thanks for a rating.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class PopupNotification : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::PopupNotification;

    Ref<Text> txtMessage;

    // Shows `message` and closes after `duration` seconds of game time. Showing it again while
    // it is open replaces the text and starts the duration again.
    static void Show(std::string message, float duration);
    static Ref<PopupNotification> Instance() { return _instance; }
    static PopupNotification* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    void Init(std::string message, float duration);

private:
    static inline Ref<PopupNotification> _instance;
};

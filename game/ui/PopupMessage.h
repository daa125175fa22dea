#pragma once
// A message the player must answer: a title, a text and one button that closes the popup and
// runs the caller's action (the map that failed to load offers "Retry" this way). The
// enumeration of panels has no member of its own for it yet: it borrows DemoBottomPopup's.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class ZEButton;

class PopupMessage : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::DemoBottomPopup;

    Ref<Text> title;
    Ref<Text> message;
    Ref<ZEButton> button;

    static void Show(std::string title, std::string message, std::string buttonLabel,
                     std::function<void()> action);
    static Ref<PopupMessage> Instance() { return _instance; }
    static PopupMessage* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    void Init(std::string titleText, std::string messageText, std::string buttonLabel,
              std::function<void()> action);

private:
    void OnButton();

    static inline Ref<PopupMessage> _instance;
    std::function<void()> _action;
};

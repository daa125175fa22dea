#pragma once
// The advertising-consent question, asked at start until the player has answered it once: may
// the ad partners personalise ads? Either answer goes to the ad mediation service and is
// remembered (isConsentUpdated); the game plays the same either way.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class ZEButton;

class PopupConsent : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::PopupConsent;

    Ref<Text> title;
    Ref<ZEButton> agreeButton, declineButton;

    static void Show(std::function<void()> onConsentUpdated);
    static Ref<PopupConsent> Instance() { return _instance; }
    static PopupConsent* Build(GameObject& root);
    // Whether the saved record holds an answer (true without a game manager: no one to ask).
    static bool IsAnswered();
    // Shows the question when the saved record says it has not been answered yet; false when
    // nothing opened.
    static bool ShowIfNotAnswered(std::function<void()> onConsentUpdated = {});

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    void Init(std::function<void()> onConsentUpdated);
    void OnConsentUpdate(bool agree);

private:
    static inline Ref<PopupConsent> _instance;
    std::function<void()> _onConsentUpdated;
};

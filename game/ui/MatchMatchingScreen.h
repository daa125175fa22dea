#pragma once
// Shown while a classic match assembles (the bots pop in around the player): a banner saying
// players are being found. The next screen shown closes it.
//
// Objects (UiQuery paths): MatchMatchingScreen/Banner.
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

class MatchMatchingScreen : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::MatchMatchingScreen;

    static void Show();
    static Ref<MatchMatchingScreen> Instance() { return _instance; }
    static MatchMatchingScreen* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;

private:
    static inline Ref<MatchMatchingScreen> _instance;
};

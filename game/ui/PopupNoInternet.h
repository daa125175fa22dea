#pragma once
// "No internet": shown when a rewarded video is asked for without a network; it closes itself
// after kShowSeconds of game time.
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

class PopupNoInternet : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::PopupNoInternet;
    static constexpr float kShowSeconds = 3.f;

    static void Show();
    static Ref<PopupNoInternet> Instance() { return _instance; }
    static PopupNoInternet* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void OnAppear() override;
    void OnDisappear() override;

private:
    static inline Ref<PopupNoInternet> _instance;
};

#pragma once
// A demonstration popup of the panel framework: a title ribbon, a message, a progress bar that
// fills when it opens and two buttons that close it; it slides in from the top and drops out
// at the bottom. Built by Build(), registered under UiPanelType::DemoPopup.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class ZEButton;

class DemoPopup : public UIPanel {
public:
    static constexpr float kProgress = 0.6f;      // where the bar fills to
    static constexpr float kFillDelay = 0.1f;     // seconds of real time after it starts to slide in
    static constexpr float kFillDuration = 0.6f;  // seconds of real time

    Ref<Text> title;
    Ref<Text> message;
    Ref<Image> progressFill;
    Ref<Text> progressLabel;
    Ref<ZEButton> laterButton;
    Ref<ZEButton> playButton;

    static void Show();
    static Ref<DemoPopup> Instance() { return _instance; }
    static DemoPopup* Build(GameObject& root);  // the template's builder

    UiPanelType GetId() const override { return UiPanelType::DemoPopup; }
    void OnAppear() override;
    void OnDisappear() override;
    void Init();

private:
    static inline Ref<DemoPopup> _instance;
};

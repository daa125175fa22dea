#pragma once
// The notice before an interstitial: "Ads in 2s", "Ads in 1s", "Ads in 0s", one a second of game
// time, with a ring emptying over the delay; one second after the 0 it runs its callback (which
// shows the ad) and closes itself. It cannot be dismissed by hand.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class PopupInterAdsNotif : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::PopupInterAdsNotif;

    Ref<Image> fill;  // [0, 1]: the share of the delay still to run
    Ref<Text> timer;

    static void Show(std::function<void()> onClose, int delay);
    static Ref<PopupInterAdsNotif> Instance() { return _instance; }
    static PopupInterAdsNotif* Build(GameObject& root);
    static std::string TimerText(int remaining);  // "Ads in {0}s"

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    void Init(std::function<void()> onClose, int delay);

private:
    Routine Countdown(int delay);

    static inline Ref<PopupInterAdsNotif> _instance;
    RoutineHandle _timerRoutine;
    std::function<void()> _onClose;
};

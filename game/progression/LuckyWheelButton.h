#pragma once
// The main screen's lucky-wheel button: opens the wheel and counts down to the next free spin;
// "Spin" and a badge once it is ready.
#include "game/progression/MainRewardButton.h"

class LuckyWheelButton : public MainRewardButton {
public:
    Ref<Text> timer;

    void UpdateTimer();
    void OpenPopup() override;

    static LuckyWheelButton* Build(Transform* parent, Vec2 position);

protected:
    void Refresh() override { UpdateTimer(); }
};

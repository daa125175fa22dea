#pragma once
// The main screen's online-gift button: counts down the play time to the next gift; "Claim" and
// a badge once it is ready.
#include "game/progression/MainRewardButton.h"

class OnlineRewardButton : public MainRewardButton {
public:
    Ref<Text> timer;

    void UpdateTimer();
    void OpenPopup() override;

    static OnlineRewardButton* Build(Transform* parent, Vec2 position);

protected:
    void Refresh() override { UpdateTimer(); }
};

#pragma once
// The main screen's daily-reward button: opens the calendar, and carries a badge while today's
// reward waits.
#include "game/progression/MainRewardButton.h"

class DailyRewardButton : public MainRewardButton {
public:
    void UpdateNotif();
    void OpenPopup() override;

    // A round button under `parent`, ready to be placed on the main screen.
    static DailyRewardButton* Build(Transform* parent, Vec2 position);

protected:
    void Refresh() override { UpdateNotif(); }
};

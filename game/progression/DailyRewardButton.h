#pragma once
// The main screen's daily-reward button: opens the calendar, and carries a badge while today's
// reward waits.
#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class ZEButton;

class DailyRewardButton : public ZEBehaviour {
public:
    Ref<GameObject> notif;  // badge
    Ref<ZEButton> button;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateNotif();
    void OpenPopup();

    // A round button under `parent`, ready to be placed on the main screen.
    static DailyRewardButton* Build(Transform* parent, Vec2 position);
};

#pragma once
// The main screen's online-gift button: counts down the play time to the next gift; "Claim" and
// a badge once it is ready.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/ZEBehaviour.h"

class ZEButton;

class OnlineRewardButton : public ZEBehaviour {
public:
    Ref<Text> timer;
    Ref<GameObject> notif;
    Ref<ZEButton> button;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateTimer();
    void OpenPopup();

    static OnlineRewardButton* Build(Transform* parent, Vec2 position);
};

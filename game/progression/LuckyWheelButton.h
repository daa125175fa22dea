#pragma once
// The main screen's lucky-wheel button: opens the wheel and counts down to the next free spin;
// "Spin" and a badge once it is ready.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/ZEBehaviour.h"

class ZEButton;

class LuckyWheelButton : public ZEBehaviour {
public:
    Ref<Text> timer;
    Ref<GameObject> notif;
    Ref<ZEButton> button;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateTimer();
    void OpenPopup();

    static LuckyWheelButton* Build(Transform* parent, Vec2 position);
};

#pragma once
// What the main screen's reward buttons (daily reward, lucky wheel, online gift) share: a round
// button with a caption and a badge, brought up to date once a second while it is enabled (and
// at once when it becomes enabled), opening its popup when pressed.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/ZEBehaviour.h"
#include "game/progression/RewardWidgets.h"

class ZEButton;

class MainRewardButton : public ZEBehaviour {
public:
    Ref<GameObject> notif;  // badge
    Ref<ZEButton> button;

    void OnEnable() override;
    void OnDisable() override;
    virtual void OpenPopup() = 0;

protected:
    // The once-a-second update (the daily button's UpdateNotif, the others' UpdateTimer).
    virtual void Refresh() = 0;

    // The round button `name` under `parent` carrying the component T, linked to its badge and
    // its press; `finish` then draws the picture on its face and takes what else T needs. Built
    // inactive, so OnEnable runs once all of it is set.
    template <class T>
    static T* Make(const char* name, Transform* parent, Vec2 position, const Color& face, const Color& shade,
                   const std::function<void(T&, const RewardWidgets::RoundButton&)>& finish) {
        RectTransform* rt = MakeRect(name, parent, position);
        const RewardWidgets::RoundButton parts =
            RewardWidgets::MakeRoundButton(*rt->gameObject(), face, shade);
        auto* widget = rt->gameObject()->AddComponent<T>();
        static_cast<MainRewardButton*>(widget)->Link(parts);
        finish(*widget, parts);
        rt->gameObject()->SetActive(true);
        return widget;
    }

private:
    // Takes the badge and the button, and opens the popup on a press.
    void Link(const RewardWidgets::RoundButton& parts);
    static RectTransform* MakeRect(const char* name, Transform* parent, Vec2 position);
    void Tick() { Refresh(); }
};

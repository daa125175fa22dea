/*
 * Ties a reward button to the one-second tick while it is enabled and routes presses to the
 * subclass's OpenPopup.
 */
#include "game/progression/MainRewardButton.h"

#include "engine/ui/UiFactory.h"
#include "game/core/CoreEvents.h"
#include "game/ui/ZEButton.h"

void MainRewardButton::OnEnable() {
    if (auto* ev = CoreEvents::Instance()) ev->OnEverySecondTick.AddListener(this, &MainRewardButton::Tick);
    // The next tick may be almost a second away, and the caption would be out of date until then.
    Refresh();
}

void MainRewardButton::OnDisable() {
    if (auto* ev = CoreEvents::Existing())
        ev->OnEverySecondTick.RemoveListener(this, &MainRewardButton::Tick);
}

void MainRewardButton::Link(const RewardWidgets::RoundButton& parts) {
    notif = parts.badge;
    button = parts.button;
    Ref<MainRewardButton> self(this);
    parts.button->onClick.AddListener(this, [self] {
        if (self) self->OpenPopup();
    });
}

RectTransform* MainRewardButton::MakeRect(const char* name, Transform* parent, Vec2 position) {
    RectTransform* rt = UiFactory::CreateRect(name, parent);
    rt->SetAnchoredPosition(position);
    // Switched off before components are added, so OnEnable cannot call Refresh while a subclass
    // field such as timer is still unset.
    rt->gameObject()->SetActive(false);
    return rt;
}

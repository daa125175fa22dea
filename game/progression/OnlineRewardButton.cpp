#include "game/progression/OnlineRewardButton.h"

#include "engine/ui/UiFactory.h"
#include "game/core/CoreEvents.h"
#include "game/progression/PopupOnlineReward.h"
#include "game/progression/RewardWidgets.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

void OnlineRewardButton::OnEnable() {
    if (auto* ev = CoreEvents::Instance())
        ev->OnEverySecondTick.AddListener(this, &OnlineRewardButton::UpdateTimer);
    UpdateTimer();
}

void OnlineRewardButton::OnDisable() {
    if (auto* ev = CoreEvents::Existing())
        ev->OnEverySecondTick.RemoveListener(this, &OnlineRewardButton::UpdateTimer);
}

void OnlineRewardButton::UpdateTimer() {
    RewardWidgets::ShowCountdown(timer.get(), notif.get(), PopupOnlineReward::GetRemainTime(), "Claim");
}

void OnlineRewardButton::OpenPopup() { PopupOnlineReward::Show(); }

OnlineRewardButton* OnlineRewardButton::Build(Transform* parent, Vec2 position) {
    RectTransform* rt = UiFactory::CreateRect("OnlineRewardButton", parent);
    rt->SetAnchoredPosition(position);
    rt->gameObject()->SetActive(false);
    auto parts = RewardWidgets::MakeRoundButton(*rt->gameObject(), RewardWidgets::Colours::gift,
                                                RewardWidgets::Colours::giftShade);
    RewardWidgets::CoinIcon(parts.face, 70.f, Vec2(-18.f, -10.f));
    RewardWidgets::CoinIcon(parts.face, 70.f, Vec2(18.f, 20.f));
    auto* widget = rt->gameObject()->AddComponent<OnlineRewardButton>();
    widget->timer = parts.caption;
    widget->notif = parts.badge;
    widget->button = parts.button;
    Ref<OnlineRewardButton> self(widget);
    parts.button->onClick.AddListener(widget, [self] {
        if (self) self->OpenPopup();
    });
    rt->gameObject()->SetActive(true);
    return widget;
}

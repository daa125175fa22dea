#include "game/progression/DailyRewardButton.h"

#include "engine/ui/UiFactory.h"
#include "game/core/CoreEvents.h"
#include "game/progression/PopupDailyReward.h"
#include "game/progression/RewardWidgets.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

void DailyRewardButton::OnEnable() {
    if (auto* ev = CoreEvents::Instance())
        ev->OnEverySecondTick.AddListener(this, &DailyRewardButton::UpdateNotif);
    UpdateNotif();
}

void DailyRewardButton::OnDisable() {
    if (auto* ev = CoreEvents::Existing())
        ev->OnEverySecondTick.RemoveListener(this, &DailyRewardButton::UpdateNotif);
}

void DailyRewardButton::UpdateNotif() {
    if (notif) notif->SetActive(PopupDailyReward::IsClaimable());
}

void DailyRewardButton::OpenPopup() { PopupDailyReward::Show(); }

DailyRewardButton* DailyRewardButton::Build(Transform* parent, Vec2 position) {
    RectTransform* rt = UiFactory::CreateRect("DailyRewardButton", parent);
    rt->SetAnchoredPosition(position);
    // Built inactive so OnEnable runs once the references are set.
    rt->gameObject()->SetActive(false);
    auto parts = RewardWidgets::MakeRoundButton(*rt->gameObject(), PanelBuilder::Palette::fill,
                                                Colors::FromHex(0x2f8fc0));
    RewardWidgets::GiftIcon(parts.face, 100.f, Vec2(0.f, 4.f));
    parts.caption->SetText("DAILY");
    auto* widget = rt->gameObject()->AddComponent<DailyRewardButton>();
    widget->notif = parts.badge;
    widget->button = parts.button;
    Ref<DailyRewardButton> self(widget);
    parts.button->onClick.AddListener(widget, [self] {
        if (self) self->OpenPopup();
    });
    rt->gameObject()->SetActive(true);
    return widget;
}

#include "game/progression/LuckyWheelButton.h"

#include "engine/ui/UiFactory.h"
#include "game/core/CoreEvents.h"
#include "game/progression/PopupLuckyWheel.h"
#include "game/progression/RewardWidgets.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

void LuckyWheelButton::OnEnable() {
    if (auto* ev = CoreEvents::Instance())
        ev->OnEverySecondTick.AddListener(this, &LuckyWheelButton::UpdateTimer);
    UpdateTimer();
}

void LuckyWheelButton::OnDisable() {
    if (auto* ev = CoreEvents::Existing())
        ev->OnEverySecondTick.RemoveListener(this, &LuckyWheelButton::UpdateTimer);
}

void LuckyWheelButton::UpdateTimer() {
    RewardWidgets::ShowCountdown(timer.get(), notif.get(), PopupLuckyWheel::GetRemainTime(), "Spin");
}

void LuckyWheelButton::OpenPopup() { PopupLuckyWheel::Show(); }

LuckyWheelButton* LuckyWheelButton::Build(Transform* parent, Vec2 position) {
    using P = PanelBuilder::Palette;
    RectTransform* rt = UiFactory::CreateRect("LuckyWheelButton", parent);
    rt->SetAnchoredPosition(position);
    rt->gameObject()->SetActive(false);
    auto parts = RewardWidgets::MakeRoundButton(*rt->gameObject(), P::accent, Colors::FromHex(0xc98a10));
    // A small wheel: rim, face and four coloured slots round a hub.
    RewardWidgets::Piece("Rim", parts.face, Vec2(110.f), Vec2(0.f, 4.f), P::accentText, 55.f);
    RewardWidgets::Piece("Face", parts.face, Vec2(94.f), Vec2(0.f, 4.f), P::shade, 47.f);
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = Vec2(i == 1   ? 26.f
                             : i == 3 ? -26.f
                                      : 0.f,
                             4.f + (i == 0   ? 26.f
                                    : i == 2 ? -26.f
                                             : 0.f));
        RewardWidgets::Piece("Slot", parts.face, Vec2(30.f), at,
                             i % 2 ? P::fill : RewardWidgets::Colours::gift, 15.f);
    }
    RewardWidgets::Piece("Hub", parts.face, Vec2(22.f), Vec2(0.f, 4.f), P::accent, 11.f);
    auto* widget = rt->gameObject()->AddComponent<LuckyWheelButton>();
    widget->timer = parts.caption;
    widget->notif = parts.badge;
    widget->button = parts.button;
    Ref<LuckyWheelButton> self(widget);
    parts.button->onClick.AddListener(widget, [self] {
        if (self) self->OpenPopup();
    });
    rt->gameObject()->SetActive(true);
    return widget;
}

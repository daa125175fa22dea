/*
 * Draws a wheel on the shared round reward button and feeds it the remaining time from
 * PopupLuckyWheel. The base class drives both halves: its one-second tick reaches UpdateTimer
 * through Refresh, and a press reaches OpenPopup.
 */
#include "game/progression/LuckyWheelButton.h"

#include "game/progression/PopupLuckyWheel.h"
#include "game/ui/PanelBuilder.h"

void LuckyWheelButton::UpdateTimer() {
    RewardWidgets::ShowCountdown(timer.get(), notif.get(), PopupLuckyWheel::GetRemainTime(), "Spin");
}

void LuckyWheelButton::OpenPopup() { PopupLuckyWheel::Show(); }

LuckyWheelButton* LuckyWheelButton::Build(Transform* parent, Vec2 position) {
    using P = PanelBuilder::Palette;
    return Make<LuckyWheelButton>(
        "LuckyWheelButton", parent, position, P::accent, Colors::FromHex(0xc98a10),
        [](LuckyWheelButton& widget, const RewardWidgets::RoundButton& parts) {
            // A small wheel: rim, face and four coloured slots round a hub.
            RewardWidgets::Piece("Rim", parts.face, Vec2(110.f), Vec2(0.f, 4.f), P::accentText, 55.f);
            RewardWidgets::Piece("Face", parts.face, Vec2(94.f), Vec2(0.f, 4.f), P::shade, 47.f);
            // The slots sit 26 units from the wheel's centre at (0, 4), clockwise from the top:
            // (0, 30), (26, 4), (0, -22), (-26, 4). Even ones take the gift colour, odd ones the
            // fill colour.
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
            // Has to be set in here: Make activates the object straight afterwards, and the first
            // Refresh already passes timer on.
            widget.timer = parts.caption;
        });
}

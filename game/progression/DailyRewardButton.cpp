/*
 * Puts a gift icon and the DAILY caption on a round button for the main screen, and ties its badge
 * and its press to the daily popup.
 */
#include "game/progression/DailyRewardButton.h"

#include "game/progression/PopupDailyReward.h"
#include "game/ui/PanelBuilder.h"

void DailyRewardButton::UpdateNotif() {
    // The popup's own rule is asked at each refresh, so no copy kept here can disagree with it.
    if (notif) notif->SetActive(PopupDailyReward::IsClaimable());
}

void DailyRewardButton::OpenPopup() { PopupDailyReward::Show(); }

DailyRewardButton* DailyRewardButton::Build(Transform* parent, Vec2 position) {
    return Make<DailyRewardButton>("DailyRewardButton", parent, position, PanelBuilder::Palette::fill,
                                   Colors::FromHex(0x2f8fc0),
                                   [](DailyRewardButton&, const RewardWidgets::RoundButton& parts) {
                                       RewardWidgets::GiftIcon(parts.face, 100.f, Vec2(0.f, 4.f));
                                       parts.caption->SetText("DAILY");
                                   });
}

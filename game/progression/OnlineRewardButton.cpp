/*
 * Draws two coins on the shared round button and shows the remaining time from PopupOnlineReward
 * on it; refreshes and presses arrive through the base class.
 */
#include "game/progression/OnlineRewardButton.h"

#include "game/progression/PopupOnlineReward.h"

void OnlineRewardButton::UpdateTimer() {
    RewardWidgets::ShowCountdown(timer.get(), notif.get(), PopupOnlineReward::GetRemainTime(), "Claim");
}

void OnlineRewardButton::OpenPopup() { PopupOnlineReward::Show(); }

OnlineRewardButton* OnlineRewardButton::Build(Transform* parent, Vec2 position) {
    return Make<OnlineRewardButton>("OnlineRewardButton", parent, position, RewardWidgets::Colours::gift,
                                    RewardWidgets::Colours::giftShade,
                                    [](OnlineRewardButton& widget, const RewardWidgets::RoundButton& parts) {
                                        RewardWidgets::CoinIcon(parts.face, 70.f, Vec2(-18.f, -10.f));
                                        // Shifted 36 across and 30 up from the first, less than
                                        // the coin size of 70, so the two overlap.
                                        RewardWidgets::CoinIcon(parts.face, 70.f, Vec2(18.f, 20.f));
                                        // Needed before Make activates the object, since the first
                                        // Refresh uses it.
                                        widget.timer = parts.caption;
                                    });
}

/*
 * Shows the ad messages through the one shared PopupMessage and drives their timing with delayed
 * tweens. Each timer carries a tween id, one for self-closing notifications and one for the ad
 * notice, so a later call can kill the timers of an earlier message before they touch its
 * successor.
 */
#include "game/services/AdPopups.h"

#include <cmath>
#include <memory>

#include "engine/tween/Tweens.h"
#include "game/core/GameConst.h"
#include "game/ui/PopupMessage.h"

namespace {
void CloseMessage() {
    if (auto popup = PopupMessage::Instance()) popup->Close();
}
std::string NoticeText(float seconds) {
    return "An ad starts in " + std::to_string(static_cast<int>(std::ceil(seconds))) + "...";
}
}  // namespace

void AdPopups::ShowNotification(const std::string& message, float seconds) {
    // Without this, the timer of an earlier notification could close the new message too soon.
    Tweens::Kill(kNotificationTween);
    PopupMessage::Show("NOTICE", message, "OK", {});
    Tweens::DelayedCall(seconds, &CloseMessage, true).SetId(kNotificationTween);
}

void AdPopups::ShowNoInternet() {
    // This message has no timer of its own, so a leftover one must not close it.
    Tweens::Kill(kNotificationTween);
    PopupMessage::Show("NO INTERNET", std::string(GameConst::NetworkNotAvailble), "OK", {});
}

void AdPopups::ShowInterAdsNotif(float seconds, std::function<void()> onClosed) {
    Tweens::Kill(kNoticeTween);
    // Shared by the button and the countdown, so whichever comes first runs it, once.
    auto pending = std::make_shared<std::function<void()>>(std::move(onClosed));
    auto finish = [pending] {
        // The action is moved out and the shared slot emptied before the action runs, so a second
        // call, even from inside the action, finds nothing to run.
        std::function<void()> action = std::move(*pending);
        *pending = nullptr;
        if (action) action();
    };
    PopupMessage::Show("AD BREAK", NoticeText(seconds), "OK", [finish] {
        // Stops the remaining steps, which would otherwise rewrite or close whatever message is up
        // by then.
        Tweens::Kill(kNoticeTween);
        finish();
    });
    // One step per second of the countdown; the last closes the notice and starts the ad.
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds)));
    // For 2 seconds: step 1 fires at 1 s and shows "1", step 2 fires at 2 s with nothing left and
    // closes. For 2.5 the steps fire at 1, 2 and 2.5 s, the text going 3, 2, 1.
    for (int step = 1; step <= steps; ++step) {
        const float left = seconds - static_cast<float>(step);
        Tweens::DelayedCall(
            std::min(seconds, static_cast<float>(step)),
            [left, finish] {
                if (left > 0.f) {
                    if (auto popup = PopupMessage::Instance(); popup && popup->message)
                        popup->message->SetText(NoticeText(left));
                    return;
                }
                CloseMessage();
                finish();
            },
            true)
            .SetId(kNoticeTween);
    }
}

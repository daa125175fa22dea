#pragma once
// The messages the ads show the player: "no video" for a few seconds, the no-internet message,
// and the notice that counts down before an interstitial. Shown with the game's message popup
// until the small popups have their own panels; callers go through here so that swap is one place.
#include <functional>
#include <string>

class AdPopups {
public:
    static constexpr const char* kNoticeTween = "AdPopups.Notice";
    static constexpr const char* kNotificationTween = "AdPopups.Notification";

    // A message that closes itself after `seconds` of real time.
    static void ShowNotification(const std::string& message, float seconds);
    static void ShowNoInternet();
    // "An ad starts in 2...": `onClosed` runs once, when the countdown ends or the player
    // dismisses the notice.
    static void ShowInterAdsNotif(float seconds, std::function<void()> onClosed);
};

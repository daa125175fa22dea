#pragma once
// Local notifications of the game: asks for permission once (StartRequest), creates the
// notification channel, and schedules and cancels notifications by kind, keeping each kind's id
// in the saved settings (androidPnIndexes) so a later start can cancel it. The game uses one:
// the come-back reminder the game manager reschedules at every start.
#include <string>

#include "game/core/Enums.h"
#include "game/core/Singleton.h"

class GameManager;

class PushNotificationManager : public Singleton<PushNotificationManager> {
public:
    static constexpr const char* kChannelId = "GameNotification";
    static constexpr const char* kChannelName = "Tavrin Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr const char* kSmallIcon = "icon_0";
    static constexpr const char* kLargeIcon = "icon_1";

    void StartRequest();
    void RequestAuthorization();
    void RequestNotificationChannelForAndroid();
    // Only while notifications are enabled; fires `seconds` from now.
    void ScheduleNotification(PushNotificationType type, const std::string& message, int seconds);
    void CancelNotification(PushNotificationType type);

private:
    GameManager* Game() const;
    void Save() const;
};

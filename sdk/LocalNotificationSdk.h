#pragma once
// Stand-in of the platform's local notification service: channels, notifications scheduled for a
// fire time (an id returned) and cancelled by id, all kept in the services store, so a later run
// (and the `notifications` command) sees what is scheduled.
#include <string>

#include "engine/core/Clock.h"

class SdkRuntime;

enum class NotificationImportance : int32_t { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id, name, description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    std::string title, text, smallIcon, largeIcon;
    Clock::TimePoint fireTime{};
};

class LocalNotificationSdk {
public:
    explicit LocalNotificationSdk(SdkRuntime& runtime) : _runtime(runtime) {}
    static LocalNotificationSdk* Get();

    void RegisterNotificationChannel(const NotificationChannel& channel);
    // The id of the scheduled notification; 0 when the store could not keep it.
    int SendNotification(const LocalNotification& notification, const std::string& channelId);
    void CancelNotification(int id);

private:
    SdkRuntime& _runtime;
};

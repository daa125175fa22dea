#include "sdk/LocalNotificationSdk.h"

#include "engine/core/Log.h"
#include "sdk/SdkRuntime.h"
#include "sdk/SdkTime.h"

LocalNotificationSdk* LocalNotificationSdk::Get() {
    SdkRuntime* runtime = SdkRuntime::Get();
    return runtime ? &runtime->notifications() : nullptr;
}

void LocalNotificationSdk::RegisterNotificationChannel(const NotificationChannel& channel) {
    _runtime.store().AddChannel(channel.id, channel.name, channel.description,
                                static_cast<int>(channel.importance));
}

int LocalNotificationSdk::SendNotification(const LocalNotification& notification,
                                           const std::string& channelId) {
    // The platform keeps a notification on an unknown channel but never shows it.
    if (!_runtime.store().HasChannel(channelId))
        Log::Warning("[Notifications] channel '" + channelId +
                     "' is not registered; the notification will not show");
    SdkStore::NotificationRow row;
    row.channel = channelId;
    row.title = notification.title;
    row.text = notification.text;
    row.smallIcon = notification.smallIcon;
    row.largeIcon = notification.largeIcon;
    row.fireTime = SdkTime::Iso(notification.fireTime);
    return _runtime.store().AddNotification(row);
}

void LocalNotificationSdk::CancelNotification(int id) { _runtime.store().CancelNotification(id); }

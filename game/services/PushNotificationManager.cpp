/*
 * Schedules and cancels local notifications, using the game manager's saved settings as its only
 * state. StartRequest records that the player was asked, then registers the channel, turns
 * notifications on and has the game manager set up its reminder. ScheduleNotification stores the
 * SDK's id under the notification's kind, and CancelNotification uses that id.
 */
#include "game/services/PushNotificationManager.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "sdk/LocalNotificationSdk.h"

GameManager* PushNotificationManager::Game() const {
    return Engine::Exists() ? FindFirstObjectOfType<GameManager>() : nullptr;
}

void PushNotificationManager::Save() const {
    if (GameManager* gm = Game()) Database::SaveData(gm->data);
}

void PushNotificationManager::StartRequest() {
    GameManager* gm = Game();
    if (!gm) return;
    // Saved before the request goes out, so the record that it was made does not depend on how the
    // request ends.
    gm->data.setting.requestedPn = true;
    Save();
    RequestAuthorization();
}

void PushNotificationManager::RequestAuthorization() { RequestNotificationChannelForAndroid(); }

void PushNotificationManager::RequestNotificationChannelForAndroid() {
    if (LocalNotificationSdk* sdk = LocalNotificationSdk::Get())
        sdk->RegisterNotificationChannel(
            {kChannelId, kChannelName, kChannelDescription, NotificationImportance::High});
    GameManager* gm = Game();
    if (!gm) return;
    // Has to be set before the reminder is set up, because ScheduleNotification does nothing while
    // it is false.
    gm->data.setting.enablePn = true;
    Save();
    gm->SetupRemindOfflinePushNotification();
}

void PushNotificationManager::ScheduleNotification(PushNotificationType type, const std::string& message,
                                                   int seconds) {
    GameManager* gm = Game();
    LocalNotificationSdk* sdk = LocalNotificationSdk::Get();
    if (!gm || !sdk || !gm->data.setting.enablePn) return;
    LocalNotification notification;
    notification.text = message;
    notification.smallIcon = kSmallIcon;
    notification.largeIcon = kLargeIcon;
    // The delay counts from this call: 3600 means one hour from now.
    notification.fireTime = Clock::Now() + std::chrono::seconds(seconds);
    const int id = sdk->SendNotification(notification, kChannelId);
    auto& ids = gm->data.setting.androidPnIndexes;
    // An id already stored for this kind is kept until CancelNotification removes it, so cancel a
    // kind before scheduling it again.
    if (!ids.ContainsKey(type)) {
        ids.TryAdd(type, id);
        Save();
    }
}

void PushNotificationManager::CancelNotification(PushNotificationType type) {
    GameManager* gm = Game();
    if (!gm) return;
    auto& ids = gm->data.setting.androidPnIndexes;
    if (!ids.ContainsKey(type)) return;
    if (LocalNotificationSdk* sdk = LocalNotificationSdk::Get()) sdk->CancelNotification(ids[type]);
    // Removed even when the SDK is absent; this frees the kind so the next ScheduleNotification
    // can store its new id.
    ids.Remove(type);
}

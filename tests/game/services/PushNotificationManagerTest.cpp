/*
 * Checks the come-back reminder against the platform's notification rows and the id saved in the
 * player's settings. On each launch the reminder saved by the last one is cancelled and a new one
 * scheduled, with its id stored under the notification type. That saved id is the only link to the
 * scheduled row, so the tests compare the two.
 */
#include "game/services/PushNotificationManager.h"

#include <gtest/gtest.h>

#include <chrono>

#include "game/core/GameManager.h"
#include "sdk/SdkRuntime.h"
#include "sdk/SdkTime.h"
#include "support/ServicesFixture.h"

namespace {
class PushNotificationManagerTest : public ServicesFixture {
protected:
    std::vector<SdkStore::NotificationRow> Scheduled(bool includeCancelled = false) {
        return SdkRuntime::Get()->store().Notifications(includeCancelled);
    }
    SettingData& Settings() { return Singleton<GameManager>::Instance()->data.setting; }
};

TEST_F(PushNotificationManagerTest, EveryLaunchReplacesTheComeBackReminder) {
    SetDesignerValue("config/game.json", "maxOfflineRemindMinute", 60);
    // A fixed start makes the fire time exact: 5400 s is 90 minutes, so with the setting at 60 a
    // launch at 9:00 gives a reminder at 10:30.
    const auto launch = std::chrono::sys_days(std::chrono::year(2027) / 3 / 1) + std::chrono::hours(9);
    Clock::Set(launch);
    BootServices();
    EXPECT_TRUE(Settings().requestedPn) << "the first start asks once";
    EXPECT_TRUE(Settings().enablePn);
    auto scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].text, "Let's go hunt some props!");
    EXPECT_EQ(scheduled[0].channel, "GameNotification");
    EXPECT_EQ(scheduled[0].fireTime, SdkTime::Iso(launch + std::chrono::seconds(5400)));
    EXPECT_EQ(*Settings().androidPnIndexes.Find(PushNotificationType::RemindComeback), scheduled[0].id);

    const auto second = launch + std::chrono::hours(30);
    Clock::Set(second);
    // The clock is moved before the restart, as the new fire time counts from the launch. Here
    // that is 2 March at 15:00, so the reminder is due at 16:30.
    Restart();
    scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 1u) << "the old reminder was cancelled first";
    EXPECT_EQ(scheduled[0].fireTime, SdkTime::Iso(second + std::chrono::seconds(5400)));
    EXPECT_EQ(*Settings().androidPnIndexes.Find(PushNotificationType::RemindComeback), scheduled[0].id);
    // Cancelling marks a row and does not remove it, so both launches still show when cancelled
    // rows are included.
    EXPECT_EQ(Scheduled(true).size(), 2u);
    EXPECT_TRUE(Scheduled(true)[0].cancelled);
}

TEST_F(PushNotificationManagerTest, SchedulingKeepsTheIdOfAnEntryStillThereAndNeedsPermission) {
    BootServices();
    auto push = Singleton<PushNotificationManager>::Instance();
    const int kept = *Settings().androidPnIndexes.Find(PushNotificationType::RemindComeback);
    push->ScheduleNotification(PushNotificationType::RemindComeback, "again", 60);
    // A direct call does not cancel or overwrite: the saved id still points to the reminder from
    // start-up, and the new row is added beside it.
    EXPECT_EQ(*Settings().androidPnIndexes.Find(PushNotificationType::RemindComeback), kept);
    EXPECT_EQ(Scheduled().size(), 2u) << "both are with the platform; only the first can be cancelled";

    // enablePn is read at the moment of scheduling, so switching it off works without a restart.
    Settings().enablePn = false;
    push->ScheduleNotification(PushNotificationType::RemindComeback, "off", 60);
    EXPECT_EQ(Scheduled().size(), 2u) << "nothing is scheduled while notifications are off";
}
}  // namespace

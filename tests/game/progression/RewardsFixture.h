#pragma once
// The game booted as the app boots it (the reward popups come with it), the wall clock frozen
// at a known local time (UTC+0) and rewarded ads either switched off (they pay at once) or left
// on as the stand-ins serve them.
#include <chrono>

#include "engine/core/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupConsent.h"
#include "support/ServicesFixture.h"

class RewardsFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Clock::SetLocalOffsetMinutes(0);
        SetDate(2026, 3, 14, 9, 0, 0);
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        Clock::UseSystemClock();
        Clock::UseSystemTimeZone();
    }

    void BootRewards() {
        BootServices();
        // The first level's loading overlay would cover every popup.
        ASSERT_TRUE(RunUntil([] { return !Singleton<GUIManager>::Instance()->IsLoadingShown(); }, 1200));
        Gm()->data.user.money = 0;
        // The consent question of a first start would hold every queued popup back.
        if (auto consent = PopupConsent::Instance()) consent->OnConsentUpdate(true);
    }
    // Once the remote values are in (they would switch ads back on): every rewarded ad pays at once.
    void AdsOff() {
        auto remote = Singleton<RemoteConfigManager>::Instance();
        ASSERT_TRUE(RunUntil([&remote] { return remote->isReady; }, 600));
        remote->shouldShowAds = false;
    }

    static void SetDate(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        const auto date = DateTime::FromCivil(year, month, day, hour, minute, second);
        ASSERT_TRUE(date.has_value());
        Clock::Set(Clock::TimePoint(std::chrono::duration_cast<Clock::TimePoint::duration>(
            std::chrono::seconds(date->UtcTicks() / 10'000'000 - kUnixEpochSeconds))));
    }
    static DateTime Local(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        return *DateTime::FromCivil(year, month, day, hour, minute, second, 0, 0);
    }
    static void AdvanceClock(std::chrono::seconds by) { Clock::Advance(by); }

    static GameManager* Gm() { return Singleton<GameManager>::Instance().get(); }
    static UserData& User() { return Gm()->data.user; }
    static int Money() { return Gm()->data.user.money; }

    // Seconds from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochSeconds = 62'135'596'800;
};

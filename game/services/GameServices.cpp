/*
 * Brings up analytics and attribution when the game starts, skipping either one when its SDK
 * object is absent. Analytics takes two stages: InitAnalytics asks for a dependency check, and the
 * callback stores the app object and runs SetupAnalytics, so analytics may still be off when Init
 * returns. Attribution does not wait for that answer.
 */
#include "game/services/GameServices.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "game/core/DateTime.h"
#include "game/core/GameConst.h"
#include "game/core/GameManager.h"
#include "game/core/ZEDebug.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/UserProperties.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AttributionSdk.h"

namespace {
ZEGameSetting BuildSettings() {
    // Without a game manager the caller gets a default-constructed setting, so no caller needs a
    // null test.
    if (const auto* gm = FindFirstObjectOfType<GameManager>()) return gm->gameSetting;
    return {};
}

int DayOfYear(const DateTime& date) {
    using namespace std::chrono;
    const year_month_day day{year(date.Year()), month(static_cast<unsigned>(date.Month())),
                             std::chrono::day(static_cast<unsigned>(date.Day()))};
    // Adding one to the distance from 1 January makes that day 1 instead of 0. 1 February is 31
    // days later and gives 32; 1 March gives 60, or 61 in a leap year.
    const year_month_day first{year(date.Year()), January, std::chrono::day(1)};
    return static_cast<int>((sys_days(day) - sys_days(first)).count()) + 1;
}
}  // namespace

bool GameServices::IsAnalyticsInited() {
    if (!Engine::Exists()) return false;
    const auto* services = FindFirstObjectOfType<GameServices>();
    return services && services->AnalyticsInited();
}

void GameServices::Init() {
    if (AnalyticsSdk* sdk = AnalyticsSdk::Get()) sdk->SetTokenRegistrationOnInitEnabled(true);
    InitAnalytics();
    InitAttribution();
}

void GameServices::InitAnalytics() {
    AnalyticsSdk* sdk = AnalyticsSdk::Get();
    if (!sdk) return;
    Ref<GameServices> self(this);
    sdk->CheckAndFixDependenciesAsync([self, sdk](DependencyStatus status) {
        if (!self) return;
        if (status == DependencyStatus::Available) {
            // Must be stored before SetupAnalytics, which dereferences it; AnalyticsInited also
            // needs it besides the flag.
            self->analyticsApp = sdk;
            self->SetupAnalytics();
        } else {
            ZEDebug::LogError(std::string("Could not resolve all analytics dependencies: ") +
                              ToString(status));
        }
    });
}

void GameServices::SetupAnalytics() {
    _analyticsInited = true;
    if (auto remote = Singleton<RemoteConfigManager>::Instance()) remote->StartAsync();
    AnalyticManager::SetAnalyticsUserProperties(UserProperties::lastTimeLogin,
                                                std::to_string(DayOfYear(DateTime::Now())));
    AnalyticManager::SetAnalyticsUserProperties(UserProperties::gameVersion, BuildSettings().gameVersion);
    // 30 minutes becomes 30 * 60 * 1000 = 1,800,000. Widening the first factor makes the whole
    // product 64-bit.
    analyticsApp->SetSessionTimeoutDuration(int64_t{kSessionTimeoutMinutes} * 60 * 1000);
    Ref<GameServices> self(this);
    // The handler can run long after this method has returned, so it tests a Ref instead of
    // relying on this.
    analyticsApp->TokenReceived.Add([self](const std::string& token) {
        if (self) self->messagingToken = token;
    });
    analyticsApp->MessageReceived.Add([](const std::string&) {});
    AnalyticsRevenueAds::Init();
}

void GameServices::InitAttribution() {
    AttributionSdk* sdk = AttributionSdk::Get();
    if (!sdk) return;
    sdk->SetIsDebug(false);
    sdk->SetHost("", AttributionSdk::kStandardHost);
    sdk->InitSdk(GameConst::AttributionAppKey(), BuildSettings().appstoreId);
    sdk->StartSdk();
    sdk->StartAdRevenue();
}

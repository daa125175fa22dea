/*
 * Moves ad settings between typed fields and the remote configuration service's text table.
 * StartAsync registers the current values as defaults, WaitToFetch holds the fetch until that is
 * done, and FetchComplete copies the results back through ReadValues. Some values live in
 * AppOpenAdManager instead of here, so both directions go through its accessors as well.
 */
#include "game/services/RemoteConfigManager.h"

#include <chrono>
#include <cstdio>

#include "game/core/ZEDebug.h"
#include "game/services/AppOpenAdManager.h"
#include "sdk/SdkTime.h"

namespace {
// There are overloads for bool and double only. An int would be ambiguous between them, which is
// why the whole-number settings use std::to_string.
std::string Text(bool value) { return value ? "true" : "false"; }
std::string Text(double value) {
    char text[32];
    // %g drops trailing zeros and keeps six significant digits, so 20 is written as 20 and the
    // float 0.1 as 0.1, without the rounding digits it gains when widened to double.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
}  // namespace

namespace {
// Filled by position in DefaultTable and BuiltInDefaults, so the field order is part of the
// contract. Swapping two neighbours of the same type would still compile and put values under the
// wrong keys.
struct Table {
    bool shouldShowAds, shouldShowOpenAds, shouldShowResumeAds;
    int configMaxDaySendRevenue, waterfallTierCount, tryGetAoaTime;
    float minValueRevenue, interAdsShowInterval, idleInterAdsShowInterval;
};

// The keys must match those in ReadValues letter for letter, or a default would be registered
// under a name that is not read back.
std::map<std::string, std::string> TableOf(const Table& t) {
    return {
        {"AdsEnabled", Text(t.shouldShowAds)},
        {"config_max_day_send_revenue", std::to_string(t.configMaxDaySendRevenue)},
        {"min_value_revenue", Text(static_cast<double>(t.minValueRevenue))},
        {"InterAdsShowInterval", Text(static_cast<double>(t.interAdsShowInterval))},
        {"IdleInterAdsShowInterval", Text(static_cast<double>(t.idleInterAdsShowInterval))},
        {"AppOpenAds", Text(t.shouldShowOpenAds)},
        {"AppResumeAds", Text(t.shouldShowResumeAds)},
        {"WaterfallTierCount", std::to_string(t.waterfallTierCount)},
        {"TryGetAOATime", std::to_string(t.tryGetAoaTime)},
        {"TestFillAOA", "false"},
    };
}
}  // namespace

std::map<std::string, std::string> RemoteConfigManager::DefaultTable() const {
    // Uses the fields as they stand now, so after a successful fetch this table holds the fetched
    // values, unlike BuiltInDefaults.
    return TableOf({shouldShowAds, AppOpenAdManager::shouldShowOpenAds(),
                    AppOpenAdManager::shouldShowResumeAds(), configMaxDaySendRevenue,
                    AppOpenAdManager::waterfallTierCount(), AppOpenAdManager::tryGetAoaTime(),
                    minValueRevenue, interAdsShowInterval, idleInterAdsShowInterval});
}

std::map<std::string, std::string> RemoteConfigManager::BuiltInDefaults() {
    return TableOf({kDefaultShouldShowAds, AppOpenAdManager::kDefaultShouldShowOpenAds,
                    AppOpenAdManager::kDefaultShouldShowResumeAds, kDefaultConfigMaxDaySendRevenue,
                    AppOpenAdManager::kDefaultWaterfallTierCount, AppOpenAdManager::kDefaultTryGetAoaTime,
                    kDefaultMinValueRevenue, kDefaultInterAdsShowInterval, kDefaultIdleInterAdsShowInterval});
}

void RemoteConfigManager::StartAsync() {
    RemoteConfigSdk* sdk = RemoteConfigSdk::Get();
    if (!sdk) return;
    Ref<RemoteConfigManager> self(this);
    sdk->SetDefaultsAsync(DefaultTable(), [self] {
        if (!self) return;
        // The routine may start before the flag is set, since it waits for the flag. Once set, the
        // flag stays true, so a later StartAsync passes the wait at once.
        self->StartRoutine(self->WaitToFetch());
        self->_fetcheCompleted = true;
    });
}

Routine RemoteConfigManager::WaitToFetch() {
    co_await Until([this] { return _fetcheCompleted; });
    FetchDataAsync();
}

void RemoteConfigManager::FetchDataAsync() {
    RemoteConfigSdk* sdk = RemoteConfigSdk::Get();
    if (!sdk) return;
    Ref<RemoteConfigManager> self(this);
    // A zero cache age means no earlier fetch counts as fresh enough to reuse.
    sdk->FetchAsync(std::chrono::seconds(0), [self](SdkTaskStatus status) {
        if (self) self->FetchComplete(status);
    });
}

void RemoteConfigManager::FetchComplete(SdkTaskStatus status) {
    RemoteConfigSdk* sdk = RemoteConfigSdk::Get();
    if (!sdk) return;
    if (status == SdkTaskStatus::Canceled) {
        ZEDebug::Log("Fetch canceled.");
    } else if (status == SdkTaskStatus::Faulted) {
        ZEDebug::Log("Fetch encountered an error.");
    } else {
        ZEDebug::Log("Fetch completed successfully!");
        ReadValues(*sdk);
        // Set only on this path, after the fields are filled, so code that sees isReady finds the
        // values already read. A cancelled or faulted fetch leaves it unchanged.
        isReady = true;
    }

    // This status comes from the service's own record and is examined whatever the task status
    // was, so a faulted fetch can still log here that it was throttled and until when.
    const ConfigInfo info = sdk->Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // The info is captured by copy because the callback may run after this method and its
            // local have gone.
            sdk->ActivateAsync([info](bool) {
                ZEDebug::Log("Remote data loaded and ready (last fetch time " + SdkTime::Iso(info.fetchTime) +
                             ").");
            });
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                ZEDebug::Log("Fetch throttled until " + SdkTime::Iso(info.throttledEndTime));
            else
                ZEDebug::Log("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Pending:
            ZEDebug::Log("Latest Fetch call still pending.");
            break;
    }
}

void RemoteConfigManager::ReadValues(const RemoteConfigSdk& sdk) {
    // Each raw text is logged before conversion, so the log shows what the service delivered even
    // where the typed value differs.
    const auto read = [&sdk](const char* key) {
        ConfigValue value = sdk.GetValue(key);
        ZEDebug::Log(std::string(key) + " " + value.StringValue());
        return value;
    };
    shouldShowAds = read("AdsEnabled").BooleanValue();
    configMaxDaySendRevenue = static_cast<int>(read("config_max_day_send_revenue").LongValue());
    minValueRevenue = static_cast<float>(read("min_value_revenue").DoubleValue());
    // Both intervals are read as whole seconds and then stored as float, so 25 becomes 25.0. The
    // minimum revenue above is read as a double because it needs its fraction, such as 0.1.
    interAdsShowInterval = static_cast<float>(read("InterAdsShowInterval").LongValue());
    idleInterAdsShowInterval = static_cast<float>(read("IdleInterAdsShowInterval").LongValue());
    AppOpenAdManager::SetShouldShowOpenAds(read("AppOpenAds").BooleanValue());
    AppOpenAdManager::SetShouldShowResumeAds(read("AppResumeAds").BooleanValue());
    AppOpenAdManager::SetWaterfallTierCount(static_cast<int>(read("WaterfallTierCount").LongValue()));
    AppOpenAdManager::SetTryGetAoaTime(static_cast<int>(read("TryGetAOATime").LongValue()));
}

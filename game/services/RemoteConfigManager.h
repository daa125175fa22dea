#pragma once
// The remote configuration the ad logic reads: registers the defaults below with the service,
// fetches (always asking the server), reads every key into its field, then activates what was
// fetched. The fields are read before activation, so a value changed on the server takes effect
// from the next start of the game; a failed fetch of any kind keeps the fields as they were.
//
// Sections: the values · start and fetch
#include <map>
#include <string>

#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"
#include "sdk/RemoteConfigSdk.h"

class RemoteConfigManager : public Singleton<RemoteConfigManager> {
public:
    // --- the values, with their defaults (remote key in the comment)
    static constexpr bool kDefaultShouldShowAds = true;
    static constexpr int kDefaultConfigMaxDaySendRevenue = 1;
    static constexpr float kDefaultMinValueRevenue = 0.1f;
    static constexpr float kDefaultInterAdsShowInterval = 20.f;
    static constexpr float kDefaultIdleInterAdsShowInterval = 25.f;

    bool shouldShowAds = kDefaultShouldShowAds;                         // "AdsEnabled"
    int configMaxDaySendRevenue = kDefaultConfigMaxDaySendRevenue;      // "config_max_day_send_revenue"
    float minValueRevenue = kDefaultMinValueRevenue;                    // "min_value_revenue"
    float interAdsShowInterval = kDefaultInterAdsShowInterval;          // "InterAdsShowInterval", seconds
    float idleInterAdsShowInterval = kDefaultIdleInterAdsShowInterval;  // "IdleInterAdsShowInterval", seconds
    // AppOpenAdManager's shared switches are read too: "AppOpenAds", "AppResumeAds",
    // "WaterfallTierCount", "TryGetAOATime".

    bool isReady = false;  // remote values read

    // --- start and fetch
    void StartAsync();
    void FetchDataAsync();
    void FetchComplete(SdkTaskStatus status);

    // The default table as registered: every key with the current field value as text, plus
    // "TestFillAOA" = false, which the game never reads.
    std::map<std::string, std::string> DefaultTable() const;
    // The same table with every value at its built-in default (what a first start registers).
    static std::map<std::string, std::string> BuiltInDefaults();

private:
    Routine WaitToFetch();
    void ReadValues(const RemoteConfigSdk& sdk);

    bool _fetcheCompleted = false;  // defaults registered, the fetch may start
};

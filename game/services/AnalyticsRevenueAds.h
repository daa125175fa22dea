#pragma once
// Ad revenue to analytics: each paid impression of the mediation service becomes one
// "ad_impression_<service>" event, sent straight to the analytics service (no prefix, no
// initialised test: the service itself drops what comes before it is up). Also keeps the two ids
// revenue reports carry: the attribution service's device id and the analytics app-instance id,
// read at service start (Init). The ids belong to the running engine: a new engine starts
// without them.
//
// The alternative network's aggregated path (SendEvent with ImpressionData) is complete but
// nothing calls it: the game runs on the mediation network.
#include <string>

#include "game/core/Enums.h"
#include "game/services/ImpressionData.h"

struct MediationImpression;

class AnalyticsRevenueAds {
public:
    static constexpr const char* kAlternativeShortName = "vestro";
    static constexpr const char* kAlternativePlatformName = "Vestro";

    static const std::string& attributionId();
    static const std::string& analyticsId();

    static void Init();
    static void SendEvent(const MediationImpression& impression);
    // The alternative network: one impression event, then the threshold event once the revenue
    // cached per format (preferences "revenueAd<format>") reaches min_value_revenue or the
    // configured days have passed since the last threshold send ("time_login_check_rev<format>").
    static void SendEvent(const ImpressionData& impression, AdFormat format);

private:
    struct Ids;
    static Ids& ids();
};

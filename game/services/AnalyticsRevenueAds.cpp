/*
 * Turns paid ad impressions into analytics events and holds the two ids that Init fetches. Both
 * SendEvent overloads map their own impression type onto the same SendImpression fields. The
 * ImpressionData one also adds the revenue to a total per ad format in the preferences and sends
 * that total as one event when it is large enough or enough days have passed.
 */
#include "game/services/AnalyticsRevenueAds.h"

#include "engine/core/Engine.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/DateTime.h"
#include "game/core/ZEDebug.h"
#include "game/services/RemoteConfigManager.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MediationSdk.h"

struct AnalyticsRevenueAds::Ids {
    int generation = -1;
    std::string attributionId, analyticsId;
};

AnalyticsRevenueAds::Ids& AnalyticsRevenueAds::ids() {
    static Ids current;
    // A new engine generation replaces the whole record, so neither id carries over. The accessors
    // return references into this static record, so a kept reference sees its text change.
    if (current.generation != Engine::generation()) current = Ids{Engine::generation(), {}, {}};
    return current;
}

const std::string& AnalyticsRevenueAds::attributionId() { return ids().attributionId; }
const std::string& AnalyticsRevenueAds::analyticsId() { return ids().analyticsId; }

void AnalyticsRevenueAds::Init() {
    // The attribution id is there as soon as this line is done; the analytics id arrives later
    // through the callback and reads as empty until then.
    if (AttributionSdk* attribution = AttributionSdk::Get())
        ids().attributionId = attribution->GetAttributionId();
    AnalyticsSdk* analytics = AnalyticsSdk::Get();
    if (!analytics) return;
    const int generation = Engine::generation();
    analytics->GetAnalyticsInstanceIdAsync([generation](std::string id) {
        // An answer that arrives after the engine was replaced is dropped, or the old engine's
        // request would fill the new one's record.
        if (generation == Engine::generation()) ids().analyticsId = std::move(id);
    });
}

namespace {
// The revenue is passed on as a number labelled USD; nothing is converted here.
void SendImpression(const std::string& shortName, const std::string& platform, const std::string& source,
                    const std::string& unit, double revenue, const std::string& placement,
                    const std::string& country, const std::string& format) {
    AnalyticsSdk* analytics = AnalyticsSdk::Get();
    if (!analytics) return;
    analytics->LogEvent("ad_impression_" + shortName, {
                                                          {"ad_platform", platform},
                                                          {"ad_source", source},
                                                          {"ad_unit_name", unit},
                                                          {"currency", std::string("USD")},
                                                          {"value", revenue},
                                                          {"placement", placement},
                                                          {"country_code", country},
                                                          {"ad_format", format},
                                                      });
}
}  // namespace

void AnalyticsRevenueAds::SendEvent(const MediationImpression& impression) {
    // An impression without a revenue figure is still reported, with the value 0.
    SendImpression(MediationSdk::kShortName, MediationSdk::kPlatformName, impression.adNetwork,
                   impression.adUnit, impression.revenue.value_or(0.0), impression.placement,
                   impression.country, impression.instanceName);
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& impression, AdFormat format) {
    SendImpression(kAlternativeShortName, kAlternativePlatformName, impression.NetworkName,
                   impression.AdUnitIdentifier, impression.Revenue, impression.Placement,
                   impression.CountryCode, impression.AdFormat);

    PrefsStore& prefs = PrefsStore::Instance();
    const std::string name(ToString(format));
    // Total and last send time are kept per format, so one format reaching its threshold does not
    // reset another.
    const std::string cacheKey = "revenueAd" + name;
    const std::string timeKey = "time_login_check_rev" + name;
    const float total = prefs.GetFloat(cacheKey, 0.f) + static_cast<float>(impression.Revenue);
    // Stored before the threshold test, so a total that is still too small survives a restart and
    // keeps growing.
    prefs.SetFloat(cacheKey, total);

    // These limits hold when no remote configuration object exists.
    double minValue = 0.1;
    int maxDays = 1;
    if (Engine::Exists())
        if (const auto* remote = FindFirstObjectOfType<RemoteConfigManager>()) {
            minValue = remote->minValueRevenue;
            maxDays = remote->configMaxDaySendRevenue;
        }
    const DateTime now = DateTime::Now();
    // An unreadable date counts as passed.
    bool daysPassed = true;
    // The time key is written only by a threshold send. Until the first one, a positive day
    // setting cannot trigger a send, only the total can.
    if (prefs.HasKey(timeKey)) {
        if (auto last = DateTime::Parse(prefs.GetString(timeKey))) {
            // Measured from the Date() of the last send, not its full timestamp. With `maxDays` 2
            // the difference must be at least 48 hours.
            const auto since = now - last->Date();
            daysPassed = since >= std::chrono::hours(24) * maxDays;
        }
    } else {
        daysPassed = maxDays <= 0;  // default: now, so only a zero-day setting has passed
    }
    // Either condition is enough. With a minimum of 0.1 and impressions of 0.04, totals of 0.04
    // and 0.08 are held back and 0.12 is sent, after which the total restarts at 0.
    if (total >= minValue || daysPassed) {
        if (AnalyticsSdk* analytics = AnalyticsSdk::Get())
            analytics->LogEvent("ad_impression_threshold", {{"value", static_cast<double>(total)}});
        prefs.SetFloat(cacheKey, 0.f);
        prefs.SetString(timeKey, now.ToString());
    }
    // The per-impression form post to the studio's server has no server in this build.
    ZEDebug::Log("SendAnalystic ex: no analytics server is configured");
}

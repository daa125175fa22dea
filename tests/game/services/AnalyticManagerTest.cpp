/*
 * Exercises the game's analytics end to end and reads the result back from the SDK's store: event
 * rows, user properties and the attribution revenue counter. Each fixture test starts the
 * services, calls a logging or revenue entry point and compares names and JSON text exactly. Order
 * matters, because an event logged before GameServices::IsAnalyticsInited() turns true leaves no
 * row. Ad revenue takes two routes here, impressions from the mediation manager and the cached
 * sums in AnalyticsRevenueAds, and both end in the same event list.
 */
#include "game/services/AnalyticManager.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Clock.h"

#include "engine/platform/PrefsStore.h"
#include "game/core/DateTime.h"
#include "game/services/AnalyticParam.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/services/MediationAdManager.h"
#include "game/services/UserProperties.h"
#include "sdk/MediationSdk.h"
#include "sdk/SdkRuntime.h"
#include "support/ServicesFixture.h"

namespace {
class AnalyticManagerTest : public ServicesFixture {
protected:
    // Returns the stored names as sent, so a search must include "hideseek_" for events that go
    // through AnalyticManager::LogEvent.
    std::vector<SdkStore::EventRow> Events(const std::string& prefix = "") {
        return SdkRuntime::Get()->store().Events(prefix);
    }
};

// Unwanted characters are dropped, not replaced, so "office-2!" closes up to "office2". The
// accented letter is two bytes in UTF-8 and both go, giving "cafbar". A name of spaces alone comes
// back empty.
TEST(AnalyticManagerNaming, VerifyNamingKeepsLettersDigitsAndUnderscores) {
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"Big House", "BigHouse"},
        {"office-2!", "office2"},
        {"snake_case_9", "snake_case_9"},
        {"caf\xc3\xa9 bar", "cafbar"},
        {"", ""},
        {"  ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AnalyticManager::VerifyNaming(c.input), c.expected) << c.input;
}

TEST_F(AnalyticManagerTest, EventsBeforeTheServicesAreUpAreDroppedAndLaterOnesCarryThePrefix) {
    Boot();
    AnalyticManager::LogEvent("HiderWin", AnalyticParam::level, "1");  // nothing is up yet
    ASSERT_TRUE(RunUntil([] { return GameServices::IsAnalyticsInited(); }, 600));
    EXPECT_TRUE(Events("hideseek_HiderWin").empty()) << "an early event is lost, not queued";

    // The map name is cleaned before the suffix is joined on, so "Big House!" ends up as
    // "hideseek_BigHouse_HideTime".
    const std::string map = AnalyticManager::VerifyNaming("Big House!");
    AnalyticManager::LogEvent(map + "_HideTime", AnalyticParam::time, "10");
    AnalyticManager::LogEvent("HiderLose",
                              {{AnalyticParam::level, std::string("3")}, {AnalyticParam::name, map}});

    const auto events = Events("hideseek_");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "hideseek_BigHouse_HideTime");
    EXPECT_EQ(events[0].params, R"({"time":"10"})");
    EXPECT_EQ(events[1].name, "hideseek_HiderLose");
    // Values stay JSON strings: the level is "3" in quotes, not a number.
    EXPECT_EQ(events[1].params, R"({"level":"3","name":"BigHouse"})") << "parameters keep their order";
}

TEST_F(AnalyticManagerTest, StartUpSetsTheUserPropertiesAndReadsTheRevenueIds) {
    // The clock is set before the services start because the login property is written during
    // start-up. 3 February is day 31 + 3 = 34 of the year, which is the value expected below.
    Clock::Set(std::chrono::sys_days(std::chrono::year(2027) / 2 / 3) + std::chrono::hours(12));
    BootServices();
    SdkStore& store = SdkRuntime::Get()->store();
    EXPECT_EQ(store.UserProperty("hideseek_LastTimeLogin"), "34");
    EXPECT_EQ(store.UserProperty("hideseek_AppVersion"), "1.0");
    // The revenue ids arrive some time after the services are up, so the test waits for the
    // analytics id. The attribution id gets no wait of its own and must be there by then.
    ASSERT_TRUE(RunUntil([] { return !AnalyticsRevenueAds::analyticsId().empty(); }, 120));
    EXPECT_FALSE(AnalyticsRevenueAds::attributionId().empty());
}

TEST_F(AnalyticManagerTest, OnlyAnImpressionWithANetworkAndARevenueIsReported) {
    BootServices();
    auto mediation = Singleton<MediationAdManager>::Instance();
    // The values are positional. "rewarded_video" comes out as ad_unit_name and
    // "house_rewarded_video" as ad_format, while "a1" and "BID" do not appear in the event at all.
    MediationImpression paid{"a1", "rewarded_video", "house", "house_rewarded_video",
                             "US", "SkipLv",         "BID",   0.012};
    MediationImpression noRevenue = paid;
    // The revenue is cleared to no value, which is not the same case as a revenue of 0.
    noRevenue.revenue.reset();
    MediationImpression noNetwork = paid;
    noNetwork.adNetwork.clear();
    // The complete impression goes last, so the single row found below has to be its own and the
    // two before it left nothing.
    for (const auto& impression : {noRevenue, noNetwork, paid}) mediation->OnImpressionDataReady(impression);

    const auto events = Events("ad_impression_");
    ASSERT_EQ(events.size(), 1u) << "sent without the prefix, once";
    EXPECT_EQ(events[0].name, "ad_impression_mediation");
    // The value is written as a bare number, and the currency is added by the sender, since the
    // impression holds none.
    EXPECT_EQ(
        events[0].params,
        R"({"ad_platform":"Mediation","ad_source":"house","ad_unit_name":"rewarded_video","currency":"USD",)"
        R"("value":0.012,"placement":"SkipLv","country_code":"US","ad_format":"house_rewarded_video"})");
    EXPECT_EQ(SdkRuntime::Get()->store().AdRevenueCount(), 1) << "and to attribution";
}

TEST_F(AnalyticManagerTest, MissingDependenciesLeaveAnalyticsOffForTheRun) {
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before Boot() starts the services.
    std::ofstream(dataFolder / "config" / "services.json")
        << R"({"analytics": {"dependenciesAvailable": false}})";
    LogCapture log;
    Boot();
    RunFor(2.f);
    EXPECT_FALSE(GameServices::IsAnalyticsInited());
    EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies: UnavailableMissing"));
    AnalyticManager::LogEvent("HiderWin");
    EXPECT_TRUE(Events().empty());
}
}  // namespace

namespace {
// Each send adds to a sum cached per ad format. Two sends give 0.08 and stay under the limit, the
// third brings 0.12 and releases one threshold event.
TEST_F(AnalyticManagerTest, TheAlternativeNetworksRevenueIsSentOnceItAddsUpOrTheDaysHavePassed) {
    BootServices();
    PrefsStore& prefs = PrefsStore::Instance();
    const ImpressionData impression{"INTER", "unit", "US", "house", "WinLevel", 0.04};
    const auto thresholds = [this] { return Events("ad_impression_threshold").size(); };

    AnalyticsRevenueAds::SendEvent(impression, AdFormat::interstitial);
    AnalyticsRevenueAds::SendEvent(impression, AdFormat::interstitial);
    EXPECT_EQ(thresholds(), 0u) << "0.08 is under min_value_revenue";
    AnalyticsRevenueAds::SendEvent(impression, AdFormat::interstitial);
    ASSERT_EQ(thresholds(), 1u);
    // The -1 default separates a stored 0 from a key that was never written.
    EXPECT_EQ(prefs.GetFloat("revenueAdinterstitial", -1.f), 0.f) << "the cache starts again";
    // The per-impression event does not wait for the threshold: three sends, three events.
    EXPECT_EQ(Events("ad_impression_vestro").size(), 3u);

    // A day since the last send, or a date that cannot be read, sends whatever was cached.
    for (const std::string& last :
         {(DateTime::Now() - std::chrono::hours(48)).ToString(), std::string("soon")}) {
        SCOPED_TRACE(last);
        const size_t before = thresholds();
        // One impression adds only 0.04 to the emptied cache, too little for the threshold, so the
        // stored date alone must cause the send.
        prefs.SetString("time_login_check_rev" + std::string("interstitial"), last);
        AnalyticsRevenueAds::SendEvent(impression, AdFormat::interstitial);
        EXPECT_EQ(thresholds(), before + 1);
    }
}
}  // namespace

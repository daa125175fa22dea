/*
 * Tests when fetched remote values reach the game. The manager copies the values active at start
 * into its fields, then fetches; a successful fetch is activated for the next start and leaves the
 * running one alone. A failed fetch activates nothing, so the defaults stay. Each test writes the
 * server's answer first, starts the game and waits for the fetch before it looks at the fields.
 */
#include "game/services/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/services/AppOpenAdManager.h"
#include "sdk/RemoteConfigSdk.h"
#include "support/ServicesFixture.h"

namespace {
class RemoteConfigManagerTest : public ServicesFixture {
protected:
    Ref<RemoteConfigManager> Remote() { return Singleton<RemoteConfigManager>::Instance(); }
    // An answered fetch may also be a failed one, so this serves both tests; the caller checks the
    // outcome.
    void RunUntilFetched() {
        ASSERT_TRUE(RunUntil([] { return RemoteConfigSdk::Get()->fetchesAnswered() > 0; }, 600));
        Step(2);  // activation answers a frame later
    }
};

TEST_F(RemoteConfigManagerTest, AServerChangeTakesEffectFromTheNextStart) {
    // These values differ from the defaults, which is what makes the two runs distinguishable: the
    // interval reads 20 in the first run and 30 after the restart.
    WriteServer(R"({"values": {"AdsEnabled": false, "InterAdsShowInterval": 30, "WaterfallTierCount": 2,
                               "min_value_revenue": 0.25}})");
    BootServices();
    RunUntilFetched();
    EXPECT_TRUE(Remote()->isReady);
    EXPECT_TRUE(Remote()->shouldShowAds) << "this run read the values active before the fetch";
    EXPECT_TRUE(GameManager::EnableAds());
    EXPECT_EQ(Remote()->interAdsShowInterval, 20.f);

    Restart();
    RunUntilFetched();
    EXPECT_FALSE(Remote()->shouldShowAds);
    EXPECT_FALSE(GameManager::EnableAds());
    EXPECT_EQ(Remote()->interAdsShowInterval, 30.f);
    EXPECT_FLOAT_EQ(Remote()->minValueRevenue, 0.25f);
    // The tier count is handed on to the app-open manager, so it is checked there and not on the
    // remote config object.
    EXPECT_EQ(AppOpenAdManager::waterfallTierCount(), 2);
    EXPECT_EQ(Remote()->idleInterAdsShowInterval, 25.f) << "a key the server does not set keeps its default";
}

TEST_F(RemoteConfigManagerTest, AFailedFetchKeepsTheValuesAndSaysWhy) {
    const struct {
        const char* server;
        // Two separate messages are expected: one for how the fetch task ended, one for the status
        // the SDK reports afterwards. They can disagree, as in the "pending" case, where the task
        // completes while the status is still Pending.
        const char* taskLog;
        const char* statusLog;
        LastFetchStatus status;
    } cases[] = {
        {R"({"fetch": "canceled", "values": {"AdsEnabled": false}})", "Fetch canceled.",
         "Fetch failed for unknown reason", LastFetchStatus::Failure},
        {R"({"fetch": "faulted", "values": {"AdsEnabled": false}})", "Fetch encountered an error.",
         "Fetch failed for unknown reason", LastFetchStatus::Failure},
        {R"({"fetch": "throttled", "throttleSeconds": 60, "values": {"AdsEnabled": false}})",
         "Fetch encountered an error.", "Fetch throttled until ", LastFetchStatus::Failure},
        {R"({"fetch": "pending", "values": {"AdsEnabled": false}})", "Fetch completed successfully!",
         "Latest Fetch call still pending.", LastFetchStatus::Pending},
        {"not json", "Fetch encountered an error.", "Fetch failed for unknown reason",
         LastFetchStatus::Failure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        // The server's values would switch ads off; a failed fetch never gets that far.
        WriteServer(c.server);
        // The capture starts before the restart because both messages are logged during the new
        // run.
        LogCapture log;
        Restart();
        RunUntilFetched();
        EXPECT_TRUE(log.Contains(c.taskLog));
        EXPECT_TRUE(log.Contains(c.statusLog));
        EXPECT_EQ(RemoteConfigSdk::Get()->Info().lastFetchStatus, c.status);
        EXPECT_TRUE(Remote()->shouldShowAds);
        // The source tells more than the value: DefaultValue means no server value was active,
        // even one that happened to match.
        EXPECT_EQ(RemoteConfigSdk::Get()->GetValue("AdsEnabled").Source(), ValueSource::DefaultValue)
            << "nothing was activated for the next start";
    }
}
}  // namespace

#pragma once
// Connects the game to the analytics/messaging service and the attribution service at start-up
// (Init, from the game manager's first frame). Once analytics answers that its dependencies are
// there, events flow (AnalyticsInited), the remote configuration is fetched, the user properties
// are set and the revenue ids are read. Missing dependencies: one error and analytics stays off
// for the run. The attribution service starts on its own at the same time.
#include <string>

#include "game/core/Singleton.h"

class AnalyticsSdk;

class GameServices : public Singleton<GameServices> {
public:
    static constexpr int kSessionTimeoutMinutes = 30;

    AnalyticsSdk* analyticsApp = nullptr;  // the analytics service's app object; absent until checked
    std::string messagingToken;

    bool AnalyticsInited() const { return _analyticsInited && analyticsApp; }
    // The same, asked without making a GameServices: false when there is none.
    static bool IsAnalyticsInited();

    void Init();

private:
    void InitAnalytics();
    void SetupAnalytics();
    void InitAttribution();

    bool _analyticsInited = false;
};

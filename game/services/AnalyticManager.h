#pragma once
// The game's one door to analytics: every event and user property is named "<prefix>_<name>"
// (the build settings' analyticsEventPrefix) and is sent only once the services are initialised
// (GameServices::AnalyticsInited); before that it is dropped, nothing is queued. Names built from
// content (a map's or a prop's name) go through VerifyNaming first, so they keep only the letters,
// digits and underscores the service accepts.
//
//   AnalyticManager::LogEvent("HiderWin", {{AnalyticParam::level, std::to_string(level)},
//                                          {AnalyticParam::name, AnalyticManager::VerifyNaming(map)}});
#include <string>
#include <vector>

#include "sdk/AnalyticsSdk.h"

using Parameter = AnalyticsParameter;

class AnalyticManager {
public:
    static std::string GetCorrectEventName(const std::string& name);  // "<prefix>_<name>"
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& paramName,
                         const std::string& paramValue);
    static void LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters);
    static void SetAnalyticsUserProperties(const std::string& eventName, const std::string& property);
    // `input` without every character outside [a-zA-Z0-9_].
    static std::string VerifyNaming(const std::string& input);

    // The event prefix in use: the build settings' analyticsEventPrefix.
    static std::string Prefix();
};

/*
 * Adds the prefix to event and user property names and hands them to the analytics service. The
 * shorter LogEvent overloads build a parameter list and end in the vector one, so the initialised
 * test and the naming sit in one place for events.
 */
#include "game/services/AnalyticManager.h"

#include "engine/core/Engine.h"
#include "game/core/GameManager.h"
#include "game/services/GameServices.h"

std::string AnalyticManager::Prefix() {
    // Looked up, not made: analytics must never be the reason a game manager is created.
    if (Engine::Exists())
        if (const auto* gm = FindFirstObjectOfType<GameManager>())
            return gm->gameSetting.analyticsEventPrefix;
    // With no engine or no game manager, the prefix of a default-built setting is used.
    return ZEGameSetting{}.analyticsEventPrefix;
}

std::string AnalyticManager::GetCorrectEventName(const std::string& name) { return Prefix() + "_" + name; }

void AnalyticManager::LogEvent(const std::string& eventName) {
    LogEvent(eventName, std::vector<Parameter>{});
}

void AnalyticManager::LogEvent(const std::string& eventName, const std::string& paramName,
                               const std::string& paramValue) {
    LogEvent(eventName, std::vector<Parameter>{{paramName, paramValue}});
}

void AnalyticManager::LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters) {
    if (!GameServices::IsAnalyticsInited()) return;
    if (AnalyticsSdk* sdk = AnalyticsSdk::Get()) sdk->LogEvent(GetCorrectEventName(eventName), parameters);
}

void AnalyticManager::SetAnalyticsUserProperties(const std::string& eventName, const std::string& property) {
    if (!GameServices::IsAnalyticsInited()) return;
    if (AnalyticsSdk* sdk = AnalyticsSdk::Get())
        sdk->SetUserProperty(GetCorrectEventName(eventName), property);
}

// "Map 3-b" becomes "Map3b". Accented letters are dropped too, the result can be empty, and names
// that differ only in dropped characters become equal.
std::string AnalyticManager::VerifyNaming(const std::string& input) {
    std::string out;
    for (char c : input)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') out += c;
    return out;
}

#include "sdk/AnalyticsSdk.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/SdkRuntime.h"
#include "sdk/SdkTime.h"

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
    }
    return "Unknown";
}

AnalyticsSdk* AnalyticsSdk::Get() {
    SdkRuntime* runtime = SdkRuntime::Get();
    return runtime ? &runtime->analytics() : nullptr;
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    const bool available = _runtime.settings().analyticsDependenciesAvailable;
    _runtime.Post(_runtime.settings().callbackLatency, [this, available, done = std::move(done)] {
        _appReady = available;
        if (done) done(available ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
        // The messaging part registers its token once the app object exists, when asked to.
        if (available && _tokenOnInit) {
            const std::string token = InstallationId("messaging_token");
            _runtime.Post(_runtime.settings().callbackLatency,
                          [this, token] { TokenReceived.Invoke(token); });
        }
    });
}

bool AnalyticsSdk::IsValidName(const std::string& name, size_t maxLength) {
    if (name.empty() || name.size() > maxLength || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string AnalyticsSdk::ParametersJson(const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& p : parameters) std::visit([&](const auto& v) { object[p.name] = v; }, p.value);
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!_appReady) {
        Log::Warning("[Analytics] event logged before the service was initialised; dropped");
        return;
    }
    if (!IsValidName(name, kMaxEventName)) {
        Log::Warning("[Analytics] invalid event name '" + name + "'; dropped");
        return;
    }
    std::vector<AnalyticsParameter> kept;
    for (const auto& p : parameters) {
        if (kept.size() == kMaxParameters) {
            Log::Warning("[Analytics] event '" + name + "' has more than 25 parameters; the rest dropped");
            break;
        }
        if (IsValidName(p.name, kMaxParameterName))
            kept.push_back(p);
        else
            Log::Warning("[Analytics] invalid parameter name '" + p.name + "' in '" + name + "'; dropped");
    }
    _runtime.store().AddEvent({SdkTime::Now(), name, ParametersJson(kept)});
}

void AnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    if (!_appReady) return;
    if (!IsValidName(name, kMaxPropertyName)) {
        Log::Warning("[Analytics] invalid user property name '" + name + "'; dropped");
        return;
    }
    _runtime.store().SetUserProperty(name, value, SdkTime::Now());
}

void AnalyticsSdk::GetAnalyticsInstanceIdAsync(std::function<void(std::string)> done) {
    const std::string id = InstallationId("analytics_instance_id");
    _runtime.Post(_runtime.settings().callbackLatency, [id, done = std::move(done)] {
        if (done) done(id);
    });
}

std::string AnalyticsSdk::InstallationId(const char* key) {
    if (auto known = _runtime.store().GetMeta(key)) return *known;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += kHex[static_cast<int>(_runtime.Roll() * 16.f) & 15];
    _runtime.store().SetMeta(key, id);
    return id;
}

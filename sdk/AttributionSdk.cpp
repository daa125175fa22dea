#include "sdk/AttributionSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/SdkRuntime.h"
#include "sdk/SdkTime.h"

AttributionSdk* AttributionSdk::Get() {
    SdkRuntime* runtime = SdkRuntime::Get();
    return runtime ? &runtime->attribution() : nullptr;
}

void AttributionSdk::SetHost(const std::string& prefix, const std::string& host) {
    _host = prefix.empty() ? host : prefix + "." + host;
}

void AttributionSdk::InitSdk(const std::string& developerKey, const std::string& appId) {
    _initialised = true;
    _hasKey = !developerKey.empty();
    if (!_hasKey && _debug) Log::Warning("[Attribution] started without a developer key");
    (void)appId;
}

void AttributionSdk::StartSdk() {
    if (!_initialised) {
        Log::Warning("[Attribution] StartSdk called before InitSdk; ignored");
        return;
    }
    _started = true;
}

std::string AttributionSdk::GetAttributionId() {
    if (auto known = _runtime.store().GetMeta("attribution_id")) return *known;
    // Shaped like the service's ids: milliseconds since the epoch, a dash, a random number.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::Now().time_since_epoch()).count();
    const auto tail = static_cast<int64_t>(_runtime.Roll() * 1e9);
    const std::string id = std::to_string(ms) + "-" + std::to_string(tail);
    _runtime.store().SetMeta("attribution_id", id);
    return id;
}

void AttributionSdk::LogAdRevenue(const std::string& network, MediationNetwork mediation, double revenue,
                                  const std::string& currency,
                                  const std::map<std::string, std::string>& extra) {
    if (!_started || !_adRevenueStarted) return;
    const nlohmann::json extraJson(extra);
    _runtime.store().AddAdRevenue(
        SdkTime::Now(), network, mediation == MediationNetwork::Mediation ? "mediation" : "custom", revenue,
        currency, extraJson.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

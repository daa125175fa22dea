#include "sdk/SdkRuntime.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AppOpenSdk.h"
#include "sdk/AttributionSdk.h"
#include "sdk/LocalNotificationSdk.h"
#include "sdk/MediationSdk.h"
#include "sdk/RemoteConfigSdk.h"

SdkRuntime::SdkRuntime()
    : _store(std::make_unique<SdkStore>()),
      _random(_settings.seed),
      _mediation(std::make_unique<MediationSdk>(*this)),
      _appOpen(std::make_unique<AppOpenSdk>(*this)),
      _analytics(std::make_unique<AnalyticsSdk>(*this)),
      _remoteConfig(std::make_unique<RemoteConfigSdk>(*this)),
      _attribution(std::make_unique<AttributionSdk>(*this)),
      _notifications(std::make_unique<LocalNotificationSdk>(*this)) {}

// Defined here because unique_ptr needs the complete service types, which the header only
// declares.
SdkRuntime::~SdkRuntime() = default;

SdkRuntime* SdkRuntime::Get() { return Engine::Exists() ? Engine::Get().GetSystem<SdkRuntime>() : nullptr; }

void SdkRuntime::Configure(SdkSettings settings) {
    _settings = std::move(settings);
    // Reseeding restarts the sequence, so equal seeds give equal draws from here on.
    _random.seed(_settings.seed);
}

void SdkRuntime::UseStorageFolder(const std::filesystem::path& folder) {
    // The previous store is destroyed, so a reference obtained from store() must not be kept
    // across this call.
    _store = std::make_unique<SdkStore>(folder);
}

void SdkRuntime::Post(float delaySeconds, std::function<void()> callback) {
    _pending.push_back(
        {Time::realtimeAsDouble() + std::max(0.f, delaySeconds), _posted++, std::move(callback)});
}

float SdkRuntime::Roll() { return std::uniform_real_distribution<float>(0.f, 1.f)(_random); }

void SdkRuntime::AdvanceAnimations() {
    // Due callbacks, earliest first; one posted while these run waits for the next frame.
    const double now = Time::realtimeAsDouble();
    std::vector<Pending> due;
    // Due entries leave _pending before any callback runs, because a callback may Post and
    // reallocate the vector.
    auto split = std::stable_partition(_pending.begin(), _pending.end(),
                                       [now](const Pending& p) { return p.at > now; });
    std::move(split, _pending.end(), std::back_inserter(due));
    _pending.erase(split, _pending.end());
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    for (auto& p : due)
        if (p.callback) p.callback();
}

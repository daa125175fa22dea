#pragma once
// The world service behind the local stand-ins of the outside services: it owns each stand-in
// (ad mediation, app-open ads, analytics with remote configuration, attribution, local
// notifications), their settings, their records (SdkStore) and their random sequence, and it
// delivers their callbacks on the main thread, after the latency each one has, on real time (the
// virtual real-time clock headless), in the tweens' phase of the frame. One per engine, so every
// test starts with fresh services.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "sdk/SdkSettings.h"
#include "sdk/SdkStore.h"

class MediationSdk;
class AppOpenSdk;
class AnalyticsSdk;
class RemoteConfigSdk;
class AttributionSdk;
class LocalNotificationSdk;

class SdkRuntime final : public EngineSystem {
public:
    SdkRuntime();
    ~SdkRuntime() override;

    // The engine's runtime; nullptr when there is no engine or it was built without one.
    static SdkRuntime* Get();

    // Replaces the settings (the game reads them from its data at start-up).
    void Configure(SdkSettings settings);
    const SdkSettings& settings() const { return _settings; }
    // Keeps the records in `folder` (the save folder) from now on; until then they live in memory.
    void UseStorageFolder(const std::filesystem::path& folder);
    // The data folder, against which a relative remote-configuration file is found.
    void SetDataFolder(const std::filesystem::path& folder) { _dataFolder = folder; }
    const std::filesystem::path& dataFolder() const { return _dataFolder; }
    SdkStore& store() { return *_store; }

    // Runs `callback` on the main thread `delaySeconds` of real time from now; never inside the
    // call itself (0: in this frame's tween phase, or the next frame's when posted from there).
    void Post(float delaySeconds, std::function<void()> callback);
    // A draw in [0, 1) from the stand-ins' own sequence.
    float Roll();
    // True when a draw falls under `rate` (1 always, 0 never).
    bool Chance(float rate) { return rate >= 1.f || (rate > 0.f && Roll() < rate); }

    MediationSdk& mediation() { return *_mediation; }
    AppOpenSdk& appOpen() { return *_appOpen; }
    AnalyticsSdk& analytics() { return *_analytics; }
    RemoteConfigSdk& remoteConfig() { return *_remoteConfig; }
    AttributionSdk& attribution() { return *_attribution; }
    LocalNotificationSdk& notifications() { return *_notifications; }

    void AdvanceAnimations() override;

private:
    struct Pending {
        double at;       // real seconds since start
        uint64_t order;  // ties run in posting order
        std::function<void()> callback;
    };

    SdkSettings _settings;
    std::filesystem::path _dataFolder;
    std::unique_ptr<SdkStore> _store;
    std::mt19937 _random;
    std::vector<Pending> _pending;
    uint64_t _posted = 0;

    std::unique_ptr<MediationSdk> _mediation;
    std::unique_ptr<AppOpenSdk> _appOpen;
    std::unique_ptr<AnalyticsSdk> _analytics;
    std::unique_ptr<RemoteConfigSdk> _remoteConfig;
    std::unique_ptr<AttributionSdk> _attribution;
    std::unique_ptr<LocalNotificationSdk> _notifications;
};

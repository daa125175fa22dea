#pragma once
// Stand-in of the remote-configuration service, with its fetch-then-activate rule: defaults are
// registered by the game; a fetch copies the server's values into a fetched set; reads answer the
// active set (else the default); activation makes the fetched set active. Both sets and the last
// fetch's outcome are kept in the services store, so what a run activates is what the next run
// reads first.
//
// The server is a JSON file (SdkSettings::remoteConfigFile):
//   { "values": { "AdsEnabled": false, "InterAdsShowInterval": 30 },
//     "fetch": "success" | "canceled" | "faulted" | "throttled" | "pending",   (default success)
//     "throttleSeconds": 3600 }                                              (with "throttled")
// A missing or broken file, or no network, is a faulted fetch with the failure recorded.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Clock.h"

class SdkRuntime;

enum class SdkTaskStatus : int32_t { Completed = 0, Canceled = 1, Faulted = 2 };
enum class LastFetchStatus : int32_t { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason : int32_t { Invalid = 0, Throttled = 1, Error = 2 };
const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);

enum class ValueSource : int32_t { StaticValue = 0, DefaultValue = 1, RemoteValue = 2 };

// A configuration value as text, read as the type the caller wants.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : _text(std::move(text)), _source(source) {}
    const std::string& StringValue() const { return _text; }
    bool BooleanValue() const;  // "true" / "1" (any case) is true; everything else false
    int64_t LongValue() const;  // a number's whole part; 0 when the text is not a number
    double DoubleValue() const;
    ValueSource Source() const { return _source; }

private:
    std::string _text;
    ValueSource _source = ValueSource::StaticValue;
};

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    Clock::TimePoint fetchTime{};         // of the last successful fetch; epoch when none
    Clock::TimePoint throttledEndTime{};  // with a throttled failure
};

class RemoteConfigSdk {
public:
    explicit RemoteConfigSdk(SdkRuntime& runtime) : _runtime(runtime) {}
    static RemoteConfigSdk* Get();

    // Each value written as text: true/false, numbers as the game writes them.
    void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done);
    // Asks the server; `cacheExpiration` zero always asks (the only way the game calls it).
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(SdkTaskStatus)> done);
    // Makes the fetched set active; answers whether anything changed.
    void ActivateAsync(std::function<void(bool)> done);

    ConfigValue GetValue(const std::string& key) const;
    ConfigInfo Info() const;
    // The keys of the defaults and of the active set, with what GetValue answers for each.
    std::map<std::string, ConfigValue> AllValues() const;
    int fetchesAnswered() const { return _fetchesAnswered; }  // in this run

private:
    struct ServerAnswer;
    ServerAnswer AskServer() const;
    void SaveInfo(const ConfigInfo& info);

    SdkRuntime& _runtime;
    std::map<std::string, std::string> _defaults;
    std::optional<std::chrono::system_clock::time_point> _lastAsked;
    int _fetchesAnswered = 0;
};

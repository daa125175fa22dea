/*
 * Answers configuration reads from three layers and moves server values between them. FetchAsync
 * waits out the configured latency, lets AskServer turn the server file into a ServerAnswer,
 * writes a success to the fetched set and saves the outcome through SaveInfo. ActivateAsync then
 * copies the fetched set over the active one, which GetValue and AllValues put ahead of the
 * in-memory defaults. So new server values stay invisible to reads until a fetch has answered and
 * an activation has followed it. Callbacks go through SdkRuntime::Post and never run inside the
 * call that was given them.
 */
#include "sdk/RemoteConfigSdk.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "sdk/SdkRuntime.h"

// Sections: values; server; fetch and activate; info.

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a number outside the three enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid:
            return "Invalid";
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
    }
    return "Unknown";
}

// --- values ---------------------------------------------------------------------------------

bool ConfigValue::BooleanValue() const {
    std::string lower;
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII text.
    for (char c : _text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "true" || lower == "1";
}

int64_t ConfigValue::LongValue() const {
    const double value = DoubleValue();
    // Keeps the cast below defined, since converting a double outside the int64_t range is not.
    // The test is written in the negative so that NaN, which fails both comparisons, also gives 0.
    // "-2.7" becomes -2 and "1e19" becomes 0.
    if (!(value > -9.2e18 && value < 9.2e18)) return 0;
    return static_cast<int64_t>(value);
}

double ConfigValue::DoubleValue() const {
    const char* begin = _text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod leaves end at begin when it finds no number, so "abc" and empty text give 0. Trailing
    // text is ignored: "12abc" reads as 12.
    return end != begin ? value : 0.0;
}

RemoteConfigSdk* RemoteConfigSdk::Get() {
    SdkRuntime* runtime = SdkRuntime::Get();
    return runtime ? &runtime->remoteConfig() : nullptr;
}

// The active set is searched first, so a server value hides a default with the same key. A key
// found in neither gives empty text with the source StaticValue, which reads as false or 0.
ConfigValue RemoteConfigSdk::GetValue(const std::string& key) const {
    for (const auto& [k, v] : _runtime.store().Config(SdkStore::ConfigSet::Active))
        if (k == key) return {v, ValueSource::RemoteValue};
    if (auto it = _defaults.find(key); it != _defaults.end()) return {it->second, ValueSource::DefaultValue};
    return {};
}

std::map<std::string, ConfigValue> RemoteConfigSdk::AllValues() const {
    std::map<std::string, ConfigValue> all;
    // Defaults go in first so that the active set overwrites them on a shared key, the same
    // precedence GetValue applies.
    for (const auto& [k, v] : _defaults) all[k] = {v, ValueSource::DefaultValue};
    for (const auto& [k, v] : _runtime.store().Config(SdkStore::ConfigSet::Active))
        all[k] = {v, ValueSource::RemoteValue};
    return all;
}

void RemoteConfigSdk::SetDefaultsAsync(std::map<std::string, std::string> defaults,
                                       std::function<void()> done) {
    // Replaces the whole map instead of merging, so keys from an earlier call are gone. The new
    // defaults can be read at once; only the callback waits. An empty one is fine, as the runtime
    // skips it.
    _defaults = std::move(defaults);
    _runtime.Post(0.f, std::move(done));
}

// --- server ---------------------------------------------------------------------------------

struct RemoteConfigSdk::ServerAnswer {
    // The initial values describe a faulted fetch, so AskServer can return early on a failure
    // without filling anything in.
    SdkTaskStatus task = SdkTaskStatus::Faulted;
    LastFetchStatus status = LastFetchStatus::Failure;
    FetchFailureReason reason = FetchFailureReason::Error;
    int throttleSeconds = 0;
    std::vector<std::pair<std::string, std::string>> values;
};

namespace {
std::string ServerFile(const SdkRuntime& runtime) {
    // A non-empty environment variable wins over the settings and is used as written, without
    // being joined to the data folder.
    if (const char* fromEnvironment = std::getenv("HS_REMOTE_CONFIG_FILE");
        fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    std::filesystem::path file = runtime.settings().remoteConfigFile;
    // Without a data folder a relative path stays as it is and resolves against the process's
    // working directory.
    if (file.is_relative() && !runtime.dataFolder().empty()) file = runtime.dataFolder() / file;
    return file.string();
}

// A server value as the service hands it over: text.
std::string AsText(const nlohmann::json& value) {
    // Strings are taken out directly because dump() would keep their JSON quotes. Numbers go
    // through dump(), so 30 becomes "30".
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return value.dump();
}
}  // namespace

RemoteConfigSdk::ServerAnswer RemoteConfigSdk::AskServer() const {
    ServerAnswer answer;
    if (Application::internetReachability() == NetworkReachability::NotReachable) return answer;
    const std::string file = ServerFile(_runtime);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("[RemoteConfig] " + file + ": the server file cannot be read");
        return answer;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken JSON yields a discarded value, which is not an object and
    // so ends in the warning below.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (!root.is_object()) {
        Log::Warning("[RemoteConfig] " + file + ": the server file is not a JSON object");
        return answer;
    }
    const std::string fetch =
        root.contains("fetch") && root["fetch"].is_string() ? root["fetch"].get<std::string>() : "success";
    if (fetch == "canceled") {
        answer.task = SdkTaskStatus::Canceled;
        return answer;
    }
    if (fetch == "faulted") return answer;
    if (fetch == "throttled") {
        answer.reason = FetchFailureReason::Throttled;
        // The two branches differ in value category, so the conditional makes a temporary, and
        // binding it to the const reference keeps it alive. A missing or non-integer value falls
        // back to 3600 seconds.
        const auto& seconds = root.contains("throttleSeconds") ? root["throttleSeconds"] : nlohmann::json();
        answer.throttleSeconds = seconds.is_number_integer() ? seconds.get<int>() : 3600;
        return answer;
    }
    // A pending answer completes the task but carries no values, so the caller sees Completed
    // while the fetched set stays as it was.
    if (fetch == "pending") {
        answer.task = SdkTaskStatus::Completed;
        answer.status = LastFetchStatus::Pending;
        return answer;
    }
    if (fetch != "success") {
        Log::Warning("[RemoteConfig] " + file + ": unknown \"fetch\" outcome '" + fetch + "'");
        return answer;
    }
    answer.task = SdkTaskStatus::Completed;
    answer.status = LastFetchStatus::Success;
    if (root.contains("values") && root["values"].is_object())
        for (const auto& [key, value] : root["values"].items())
            if (value.is_primitive() && !value.is_null()) answer.values.emplace_back(key, AsText(value));
    return answer;
}

// --- fetch and activate ---------------------------------------------------------------------

void RemoteConfigSdk::FetchAsync(std::chrono::seconds cacheExpiration,
                                 std::function<void(SdkTaskStatus)> done) {
    // A fetch within the cache lifetime answers from the fetched set without asking.
    const auto now = Clock::Now();
    // _lastAsked lives in memory only, so the first fetch of a run asks whatever the lifetime.
    // With a lifetime of 60 s and a request 45 s ago, this branch answers Completed and leaves the
    // saved info and the answer count alone.
    if (cacheExpiration.count() > 0 && _lastAsked && now - *_lastAsked < cacheExpiration) {
        _runtime.Post(0.f, [done = std::move(done)] {
            if (done) done(SdkTaskStatus::Completed);
        });
        return;
    }
    _lastAsked = now;
    _runtime.Post(_runtime.settings().fetchLatency, [this, done = std::move(done)] {
        ServerAnswer answer = AskServer();
        // Starting from the saved info keeps what this outcome does not touch: a failure leaves
        // the time of the last success in place, and a success leaves the old failure reason,
        // which therefore means something only while the status is Failure.
        ConfigInfo info = Info();
        info.lastFetchStatus = answer.status;
        if (answer.status == LastFetchStatus::Success) {
            info.fetchTime = Clock::Now();
            _runtime.store().ReplaceConfig(SdkStore::ConfigSet::Fetched, answer.values);
        } else if (answer.status == LastFetchStatus::Failure) {
            info.lastFetchFailureReason = answer.reason;
            if (answer.reason == FetchFailureReason::Throttled)
                info.throttledEndTime = Clock::Now() + std::chrono::seconds(answer.throttleSeconds);
        }
        // Saved before done runs, so a callback that calls Info or ActivateAsync already sees this
        // fetch.
        SaveInfo(info);
        ++_fetchesAnswered;
        if (done) done(answer.task);
    });
}

void RemoteConfigSdk::ActivateAsync(std::function<void(bool)> done) {
    const auto fetched = _runtime.store().Config(SdkStore::ConfigSet::Fetched);
    const bool changed = fetched != _runtime.store().Config(SdkStore::ConfigSet::Active);
    // The switch happens within the call, so reads change before done is told. When the sets are
    // equal nothing is written and done receives false.
    if (changed) _runtime.store().ReplaceConfig(SdkStore::ConfigSet::Active, fetched);
    _runtime.Post(0.f, [changed, done = std::move(done)] {
        if (done) done(changed);
    });
}

// --- info -----------------------------------------------------------------------------------

namespace {
// Times are stored as whole seconds since the epoch, so a saved time loses its fraction when read
// back.
int64_t SecondsOf(Clock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
Clock::TimePoint FromSeconds(int64_t s) { return Clock::TimePoint(std::chrono::seconds(s)); }
}  // namespace

ConfigInfo RemoteConfigSdk::Info() const {
    ConfigInfo info;
    const auto read = [this](const char* key) { return _runtime.store().GetMeta(key); };
    // A key not yet stored leaves the ConfigInfo default. The remainder folds a stored number such
    // as 4 back into the enumerators, here to 1.
    if (auto v = read("remote_config.last_fetch_status"))
        info.lastFetchStatus = static_cast<LastFetchStatus>(std::atoi(v->c_str()) % 3);
    if (auto v = read("remote_config.failure_reason"))
        info.lastFetchFailureReason = static_cast<FetchFailureReason>(std::atoi(v->c_str()) % 3);
    if (auto v = read("remote_config.fetch_time")) info.fetchTime = FromSeconds(std::atoll(v->c_str()));
    if (auto v = read("remote_config.throttled_end"))
        info.throttledEndTime = FromSeconds(std::atoll(v->c_str()));
    return info;
}

void RemoteConfigSdk::SaveInfo(const ConfigInfo& info) {
    SdkStore& store = _runtime.store();
    // Enums are stored as their numbers, so renumbering them would change the meaning of records
    // already saved.
    store.SetMeta("remote_config.last_fetch_status", std::to_string(static_cast<int>(info.lastFetchStatus)));
    store.SetMeta("remote_config.failure_reason",
                  std::to_string(static_cast<int>(info.lastFetchFailureReason)));
    store.SetMeta("remote_config.fetch_time", std::to_string(SecondsOf(info.fetchTime)));
    store.SetMeta("remote_config.throttled_end", std::to_string(SecondsOf(info.throttledEndTime)));
}

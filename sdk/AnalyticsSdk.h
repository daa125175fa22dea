#pragma once
// Stand-in of the analytics and push-messaging service: a dependency check, events with
// parameters and user properties (recorded in the services store, with the wall-clock time),
// the visit time-out, the app-instance id, and the messaging token. Names follow the service's
// rule (a letter first, then letters, digits and underscores, at most 40 characters; parameter
// and property names at most 24 and 40): an event or property with a name that breaks it is
// dropped with a warning, as the service drops it.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "sdk/SdkEvent.h"

class SdkRuntime;

enum class DependencyStatus : int32_t { Available = 0, UnavailableDisabled = 1, UnavailableMissing = 2 };
const char* ToString(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

class AnalyticsSdk {
public:
    static constexpr size_t kMaxEventName = 40;
    static constexpr size_t kMaxParameterName = 40;
    static constexpr size_t kMaxPropertyName = 24;
    static constexpr size_t kMaxParameters = 25;

    explicit AnalyticsSdk(SdkRuntime& runtime) : _runtime(runtime) {}

    // The engine's analytics; nullptr without an SdkRuntime.
    static AnalyticsSdk* Get();

    // Answers on the main thread after the callback latency.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // The default app object exists once the dependency check answered Available.
    bool HasDefaultApp() const { return _appReady; }

    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetSessionTimeoutDuration(int64_t milliseconds) { _sessionTimeoutMs = milliseconds; }
    int64_t sessionTimeoutMs() const { return _sessionTimeoutMs; }
    // This installation's id (made once and kept), answered on the main thread.
    void GetAnalyticsInstanceIdAsync(std::function<void(std::string)> done);

    // --- messaging
    void SetTokenRegistrationOnInitEnabled(bool enabled) { _tokenOnInit = enabled; }
    SdkEvent<const std::string&> TokenReceived;
    SdkEvent<const std::string&> MessageReceived;

    // True for a name the service accepts (see the header comment).
    static bool IsValidName(const std::string& name, size_t maxLength);
    // The parameters as the record keeps them: a JSON object, members in the order given.
    static std::string ParametersJson(const std::vector<AnalyticsParameter>& parameters);

private:
    std::string InstallationId(const char* key);

    SdkRuntime& _runtime;
    bool _appReady = false;
    bool _tokenOnInit = false;
    int64_t _sessionTimeoutMs = 30 * 60 * 1000;
};

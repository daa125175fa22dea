#pragma once
// Stand-in of the attribution service: initialised with a developer key and the store's app id,
// started, with an ad-revenue module; it answers a device id (made once and kept) and records
// each ad revenue report in the services store. The key is held only to know one was given: it
// is never written anywhere or logged.
#include <map>
#include <string>

class SdkRuntime;

enum class MediationNetwork : int32_t { Custom = 0, Mediation = 1 };

class AttributionSdk {
public:
    static constexpr const char* kStandardHost = "attribution.local";  // the service's own domain

    explicit AttributionSdk(SdkRuntime& runtime) : _runtime(runtime) {}
    static AttributionSdk* Get();

    void SetIsDebug(bool debug) { _debug = debug; }
    void SetHost(const std::string& prefix, const std::string& host);
    void InitSdk(const std::string& developerKey, const std::string& appId);
    void StartSdk();
    void StartAdRevenue() { _adRevenueStarted = true; }
    std::string GetAttributionId();  // this installation's device id

    // Recorded only once the SDK and its ad-revenue module have started, as the service sends it.
    void LogAdRevenue(const std::string& network, MediationNetwork mediation, double revenue,
                      const std::string& currency, const std::map<std::string, std::string>& extra);

    bool started() const { return _started; }
    bool hasDeveloperKey() const { return _hasKey; }
    const std::string& host() const { return _host; }

private:
    SdkRuntime& _runtime;
    bool _debug = false;
    bool _initialised = false;
    bool _hasKey = false;
    bool _started = false;
    bool _adRevenueStarted = false;
    std::string _host;
};

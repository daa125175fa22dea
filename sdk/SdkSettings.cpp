#include "sdk/SdkSettings.h"

#include "engine/assets/JsonReader.h"

#include <cmath>

namespace {
constexpr ValueRange kRate{0.f, 1.f};
constexpr ValueRange kSeconds{0.f, 600.f};

void ReadUnit(JsonReader& root, std::string_view name, AdUnitSettings& unit) {
    root.OptionalObject(name, [&](JsonReader& r) {
        // This list must match the members read below it, so a new setting has to be added in both
        // places or it is reported as unknown.
        r.WarnUnknownMembers({"fillRate", "loadLatency", "showLength", "ecpm"});
        unit.fillRate = r.FloatOr("fillRate", unit.fillRate, kRate);
        unit.loadLatency = r.FloatOr("loadLatency", unit.loadLatency, kSeconds);
        unit.showLength = r.FloatOr("showLength", unit.showLength, kSeconds);
        // Read as written (a float read would turn 0.4 into 0.4000000059 in every report).
        const float ecpm = r.FloatOr("ecpm", static_cast<float>(unit.ecpm), {0.f, 10000.f});
        // Rounds to six decimals in double: 0.4 arrives as about 0.400000006, scales to
        // 400000.006, rounds to 400000 and divides back to 0.4.
        unit.ecpm = std::round(static_cast<double>(ecpm) * 1e6) / 1e6;
    });
}
}  // namespace

SdkSettings SdkSettings::Read(JsonReader& root) {
    SdkSettings s;
    root.WarnUnknownMembers({"mediation", "appOpen", "analytics", "seed"});
    root.OptionalObject("mediation", [&](JsonReader& m) {
        m.WarnUnknownMembers({"rewarded", "interstitial", "banner", "showFailRate", "initLatency",
                              "adNetworkName", "countryCode", "bannerHeight"});
        ReadUnit(m, "rewarded", s.rewarded);
        ReadUnit(m, "interstitial", s.interstitial);
        ReadUnit(m, "banner", s.banner);
        s.showFailRate = m.FloatOr("showFailRate", s.showFailRate, kRate);
        s.initLatency = m.FloatOr("initLatency", s.initLatency, kSeconds);
        s.adNetworkName = m.StringOr("adNetworkName", s.adNetworkName, TextRule::NonEmpty);
        s.countryCode = m.StringOr("countryCode", s.countryCode);
        s.bannerHeight = m.FloatOr("bannerHeight", s.bannerHeight, {0.f, 600.f});
    });
    // The app-open unit sits at the root, beside "mediation" and not inside it.
    ReadUnit(root, "appOpen", s.appOpen);
    root.OptionalObject("analytics", [&](JsonReader& a) {
        a.WarnUnknownMembers(
            {"dependenciesAvailable", "callbackLatency", "fetchLatency", "remoteConfigFile"});
        s.analyticsDependenciesAvailable =
            a.BoolOr("dependenciesAvailable", s.analyticsDependenciesAvailable);
        s.callbackLatency = a.FloatOr("callbackLatency", s.callbackLatency, kSeconds);
        s.fetchLatency = a.FloatOr("fetchLatency", s.fetchLatency, kSeconds);
        s.remoteConfigFile = a.StringOr("remoteConfigFile", s.remoteConfigFile, TextRule::NonEmpty);
    });
    // The seed passes through a signed 32-bit integer, so the upper half of the uint32_t range
    // cannot be set from the file.
    s.seed = static_cast<uint32_t>(root.IntOr("seed", static_cast<int32_t>(s.seed), {0.f, 2147483647.f}));
    return s;
}

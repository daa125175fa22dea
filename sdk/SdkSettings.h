#pragma once
// How the local stand-ins of the outside services behave: how often an ad fills, how long a load
// and a show take, what an impression earns, where the remote-configuration "server" file lies.
// Read from the data folder's config/services.json; the defaults are what a new file holds.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"

class JsonReader;

struct AdUnitSettings {
    float fillRate = 1.f;     // [0, 1] chance that a load fills
    float loadLatency = 1.f;  // seconds of real time from a load request to its answer
    float showLength = 5.f;   // seconds of real time an ad stays on screen
    double ecpm = 5.0;        // revenue per thousand impressions, USD
};

struct SdkSettings {
    static constexpr std::string_view File = "config/services.json";

    // --- ad mediation
    AdUnitSettings rewarded{0.9f, 1.5f, 5.f, 12.0};
    AdUnitSettings interstitial{0.9f, 1.f, 3.f, 6.0};
    AdUnitSettings banner{0.95f, 1.f, 0.f, 0.4};
    float showFailRate = 0.f;             // [0, 1] chance that a loaded full-screen ad fails to show
    float initLatency = 0.2f;             // seconds until an SDK reports it is initialised
    std::string adNetworkName = "house";  // the network an impression names
    std::string countryCode = "US";
    float bannerHeight = 150.f;  // pixels of the bottom strip at a 1080-wide reference; 0 hides it

    // --- app-open ads
    AdUnitSettings appOpen{0.8f, 1.f, 3.f, 8.0};

    // --- analytics and remote configuration
    bool analyticsDependenciesAvailable = true;
    float callbackLatency = 0.1f;  // seconds until an analytics answer (dependencies, ids) arrives
    float fetchLatency = 0.5f;     // seconds a remote-configuration fetch takes
    // The file standing for the remote-configuration server, relative to the data folder unless
    // absolute; the environment variable HS_REMOTE_CONFIG_FILE replaces it when set.
    std::string remoteConfigFile = "remote/remote_config.json";

    uint32_t seed = 1;  // the stand-ins' own random sequence (fill, show failures), apart from the game's

    static SdkSettings Read(JsonReader& root);
};

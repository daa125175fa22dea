#pragma once
// The build settings: names, versions and the ids the outside services are started with.
// Read from assets/config/build_settings.json; the defaults are what a new settings file holds.
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"

class JsonReader;
struct ConfigTarget;

enum class ScreenOrientation : int32_t {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

class ZEGameSetting {
public:
    static constexpr std::string_view File = "config/build_settings.json";

    std::string gameName = "Prototype";
    std::string packageName = "com.tavrin.prototype";
    std::string gameVersion = "1.0";
    int32_t bundleVersion = 1;
    int32_t buildVersion = 0;
    std::string appstoreId;
    std::string androidAppKey;
    std::string adAppAndroidId;
    std::vector<std::string> aoaListIds;
    std::string analyticsEventPrefix = "zePrototype";
    ScreenOrientation aoaOrientation = ScreenOrientation::Portrait;

    // Reads a parsed settings document; unknown members are warned about.
    static ZEGameSetting Read(JsonReader& reader);
    // The reader registered with ConfigReaders: into the configuration's record.
    static void ReadRecord(JsonReader& root, ConfigTarget& target);
};

#pragma once
// The outside services' stand-ins as the designer data tunes them (SdkSettings): read with the
// rest of the configuration (ConfigReaders) and handed to the stand-ins once the whole load has
// succeeded, with the data folder their server file lies in and the save folder their records
// go to.
class AssetDatabase;
class GameConfig;
class JsonReader;
struct ConfigTarget;

class ServicesConfig {
public:
    // The reader registered with ConfigReaders: into the configuration's record.
    static void Read(JsonReader& root, ConfigTarget& target);
    // Its use step: configures the running stand-ins (none running: nothing to do).
    static void Use(const GameConfig& loaded, const AssetDatabase& database);
};

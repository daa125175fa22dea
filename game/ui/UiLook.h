#pragma once
// The UI's look as the designer data gives it: the renderer's theme (font, text sizes, named
// colours) and the controls' style. Both are read with the rest of the configuration
// (ConfigReaders) and made current once the whole load has succeeded.
class AssetDatabase;
class GameConfig;
class JsonReader;
struct ConfigTarget;

class UiLook {
public:
    // The readers registered with ConfigReaders: into the configuration's records.
    static void ReadTheme(JsonReader& root, ConfigTarget& target);
    static void ReadStyle(JsonReader& root, ConfigTarget& target);
    // Their use steps: the loaded theme and style become the engine's current ones.
    static void UseTheme(const GameConfig& loaded, const AssetDatabase& database);
    static void UseStyle(const GameConfig& loaded, const AssetDatabase& database);
};

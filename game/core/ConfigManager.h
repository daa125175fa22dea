#pragma once
// Holds the designer configuration for the whole run: the game configuration, the sound
// catalogue and the panel catalogue. Created with the start-up scene (or on first use) and empty
// until Load succeeds; start-up loads it before anything reads it and stops on a failure.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"
#include "game/core/GameConfig.h"
#include "game/core/Singleton.h"
#include "game/core/SoundConfig.h"
#include "game/core/UiConfig.h"
#include "game/core/ZEGameSetting.h"

class ConfigManager : public Singleton<ConfigManager> {
public:
    SoundConfig audioCfg;
    GameConfig gameCfg;
    UiConfig uiConfig;            // filled by the UI code as it registers its panels
    ZEGameSetting buildSettings;  // build_settings.json; read with the rest of the designer data

    // Reads every configuration file of the data folder (ConfigLoader). On success the game and
    // sound configuration are replaced, what the records put in use (ConfigReaders) is in use,
    // and true is returned; otherwise nothing changes and `errors` lists every problem, one line
    // each with file and JSON pointer.
    bool Load(const AssetDatabase& database, AssetErrors& errors);
    bool IsLoaded() const { return _loaded; }

private:
    bool _loaded = false;
};

#pragma once
// Reads the designer configuration from the data folder's config/ files into the game and sound
// configuration, checking every value: each problem becomes one line naming the file and the
// JSON pointer, and reading goes on so that one pass lists them all.
//
// The files and their readers are registered by the records themselves (ConfigReaders); the
// shipped ones are config/game.json (GameConfig), extra_features.json (ExtraFeatureConfig, which
// names the names list), tiers.json (TierConfig), skins.json and hunter_skins.json (the outfit
// groups), maps.json, props.json, regions.json (the catalogues), sound.json (SoundConfig),
// build_settings.json (ZEGameSetting), characters.json (CharacterTuning) and services.json
// (ServicesConfig), and ui/theme.json, ui/style.json (UiLook) and ui/multiplier_bar.json.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"
#include "game/core/GameConfig.h"
#include "game/core/SoundConfig.h"

class ConfigLoader {
public:
    // True when no error was added; the records are then complete. On false they hold whatever
    // could be read and must not be used.
    static bool Load(const AssetDatabase& database, GameConfig& game, SoundConfig& sound,
                     AssetErrors& errors);
};

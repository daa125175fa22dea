#pragma once
// Reads the designer configuration from the data folder's config/ files into the game and sound
// configuration, checking every value: each problem becomes one line naming the file and the
// JSON pointer, and reading goes on so that one pass lists them all.
//
// Files (relative to the data folder):
//   config/game.json            rates, bot tuning, prop highlight
//   config/extra_features.json  reward features, leaderboard curve; names the names list file
//   config/tiers.json           leaderboard tiers
//   config/skins.json           hider outfits       config/hunter_skins.json  hunter outfits
//   config/maps.json            map catalogue       config/props.json         prop catalogue
//   config/regions.json         hiding-place kinds  config/sound.json         music and effects
#include <string_view>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetErrors.h"
#include "engine/assets/JsonReader.h"
#include "game/core/GameConfig.h"
#include "game/core/SoundConfig.h"

class ConfigLoader {
public:
    static constexpr std::string_view GameFile = "config/game.json";
    static constexpr std::string_view ExtraFeaturesFile = "config/extra_features.json";
    static constexpr std::string_view TiersFile = "config/tiers.json";
    static constexpr std::string_view SkinsFile = "config/skins.json";
    static constexpr std::string_view HunterSkinsFile = "config/hunter_skins.json";
    static constexpr std::string_view MapsFile = "config/maps.json";
    static constexpr std::string_view PropsFile = "config/props.json";
    static constexpr std::string_view RegionsFile = "config/regions.json";
    static constexpr std::string_view SoundFile = "config/sound.json";

    // True when no error was added; the records are then complete. On false they hold whatever
    // could be read and must not be used.
    static bool Load(const AssetDatabase& database, GameConfig& game, SoundConfig& sound,
                     AssetErrors& errors);

    // What one file's reader reads into; the database serves files a file names (the names list).
    struct Target {
        const AssetDatabase& database;
        GameConfig& game;
        SoundConfig& sound;
    };
    // One configuration file and its reader, which runs on the parsed root object.
    struct File {
        std::string_view path;
        void (*read)(JsonReader& root, Target& target);
    };
    // Every file Load reads, in reading order (a file that names another's entries comes after it).
    static const std::vector<File>& Files();

private:
    static void ReadGame(JsonReader& root, GameConfig& game);
    static void ReadExtraFeatures(JsonReader& root, const AssetDatabase& database, ExtraFeatureConfig& extra);
    static void ReadNameList(const AssetDatabase& database, std::string_view file, AssetErrors& errors,
                             ExtraFeatureConfig& extra);
    static void ReadCurve(JsonReader& root, ExtraFeatureConfig& extra);
    static void ReadTiers(JsonReader& root, const AssetDatabase& database, ExtraFeatureConfig& extra);
    static void ReadSkins(JsonReader& root, const AssetDatabase& database, SkinConfigGroup& group);
    static void ReadHunterSkins(JsonReader& root, const AssetDatabase& database,
                                HunterSkinConfigGroup& group);
    static void ReadMaps(JsonReader& root, const AssetDatabase& database, MapConfigGroup& group);
    static void ReadProps(JsonReader& root, const AssetDatabase& database, PropConfigGroup& group);
    static void ReadRegions(JsonReader& root, const PropConfigGroup& props, RegionConfigGroup& group);
    static void ReadSound(JsonReader& root, SoundConfig& sound);
};

#pragma once
// The configuration files of the data folder and their readers. Each record (or group of
// records) registers the reader of its own file in its own source file, so a new record is a
// new file and no central list changes:
//
//   namespace {
//   const bool kRegistered = ConfigReaders::Add({SkinConfigGroup::File, &SkinConfigGroup::Read});
//   }
//
// ConfigLoader::Load then reads every registered file in one pass (so check-assets lists every
// problem at once). A reader runs on the file's parsed root object and reports each problem
// through the reader (file and JSON pointer); it reads into the target's game or sound
// configuration, or into a record of its own folder kept with GameConfig::Record<R>().
// Registration happens while the program starts (before main); readers run later, on load.
// A record that something outside the configuration needs (the UI's look, the services'
// settings) also registers a use step, run once a whole load has succeeded.
#include <string_view>
#include <vector>

class AssetDatabase;
class GameConfig;
class JsonReader;
class SoundConfig;

// What a reader reads into; the database serves files a file names (the names list, models).
struct ConfigTarget {
    const AssetDatabase& database;
    GameConfig& game;
    SoundConfig& sound;
};

class ConfigReaders {
public:
    using ReadFunction = void (*)(JsonReader& root, ConfigTarget& target);
    using UseFunction = void (*)(const GameConfig& loaded, const AssetDatabase& database);
    struct File {
        std::string_view path;  // relative to the data folder: "config/skins.json"
        ReadFunction read = nullptr;
        // A file whose entries this one names (regions name props): read before it. Empty: none.
        std::string_view after = {};
        // Puts what was read in use, after every file has been read without a problem. Empty: the
        // record is only read where it is needed.
        UseFunction use = nullptr;
    };

    // Registers a file's reader; true, so that a file-scope constant can hold the result. A path
    // registered twice is a programmer's mistake and stops the program.
    static bool Add(const File& file);
    // Removes a registration (for tests that register a reader of their own); false when absent.
    static bool Remove(std::string_view path);
    // Every registered file in reading order: by path, each after the file it names.
    static std::vector<File> Files();
};

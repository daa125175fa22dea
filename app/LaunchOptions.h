#pragma once
// How the game was asked to start: the flags and the subcommand of hideseek's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    enum class Command : int32_t {
        Play,           // no subcommand: the game itself (window, or headless with --headless)
        CheckAssets,    // check-assets: validate the data folder and exit
        DumpSave,       // dump-save: print the stored preferences and exit
        Events,         // events: list the recorded analytics events and exit
        Notifications,  // notifications: list the scheduled notifications and exit
        RemoteConfig,   // remote-config: print the active remote values and the last fetch and exit
        Match,          // match: one classic match played by the autopilot
    };
    enum class Role : int32_t { Hider, Hunter };  // match: the player's side

    struct ParseResult;

    Command command = Command::Play;
    bool help = false;                 // print Help() and exit
    bool all = false;                  // dump-save: every key of the store, backups included
    bool headless = false;             // no window, GPU or audio device; the clock is virtual
    uint64_t frames = 0;               // frames to run before quitting; 0 runs until quit
    std::optional<uint32_t> seed;      // absent: seeded from the clock
    std::filesystem::path saveDir;     // empty: the per-user folder
    std::filesystem::path dataDir;     // empty: assets/ beside the executable or in the source tree
    std::filesystem::path screenshot;  // empty: none; a .png written after the last frame
    std::string sandbox;               // empty: the game; otherwise the sandbox scene of that name
    std::string map;                   // empty: the level's own map; otherwise that map's name
    std::string eventName;             // events: only names starting with this (empty: all)
    int32_t level = 0;                 // match: 0 plays the map's first level
    float skill = 0.8f;              // match: the autopilot's chance of a fitting place (hunter: of a hider)
    Role role = Role::Hider;         // match: --role hider|hunter
    bool collectMode = false;        // match --mode collect: a collect-mode match (always as hider)
    std::string popup;               // --sandbox popups and rewards: the popup to show
    double clockOffsetHours = 0.0;   // moves the wall clock of the run (may be negative)
    bool autoplay = false;           // the game plays itself level after level (AutoplayDriver)
    int32_t levels = 10;             // autoplay: levels to play
    std::filesystem::path shotsDir;  // autoplay: a screenshot per screen and phase into DIR
    std::filesystem::path record;    // empty: none; else the run's input is saved to this file
    std::filesystem::path replay;    // empty: none; else the recorded run in this file is played

    // args excludes the program name.
    static ParseResult Parse(const std::vector<std::string>& args);
    static ParseResult Parse(int argc, const char* const* argv);
    static std::string Help();
};

struct LaunchOptions::ParseResult {
    LaunchOptions options;
    std::string error;  // one line, empty on success
    bool Ok() const { return error.empty(); }
};

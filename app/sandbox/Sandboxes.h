#pragma once
// Small runnable scenes that show one part of the engine at a time (`hideseek --sandbox NAME`):
//   props    every model of assets/models/props/, in a labelled gallery
//   outfits  the humanoid in every hider and hunter outfit, in a labelled line-up
//   ui       a panel drawn straight through UiDrawList: text with colour tags, buttons, fill bars
//   popup    the panel framework: a test screen opening the demonstration popup
//   shop     the outfit shop over the running game, with coins to spend
//   popups   one of the game's popups over the running game (--popup NAME, setting by default)
//   rewards  one reward popup (--popup NAME: daily, wheel, wheel-spin, chest, leaderboard, ...)
//   map      a map of assets/maps/ (--map NAME, house by default) with characters strolling over
//            its navigation mesh, seen from the map's overview camera, slowly orbiting
// Each builds into the active scene of the running engine: a camera, the lighting and content.
#include <filesystem>
#include <string>
#include <vector>

struct SandboxOptions {
    std::filesystem::path dataFolder;  // assets/
    int characters = 10;               // map: how many characters walk the map
    std::string map = "house";         // map: which one of assets/maps/ (empty: house)
    std::string popup;                 // popups: which one (empty: setting); rewards: (empty: daily)
};

class Sandboxes {
public:
    // False (logged) for an unknown name or when its data cannot be read.
    static bool Build(const std::string& name, const SandboxOptions& options);
    static std::vector<std::string> Names();
};

#pragma once
// The check-assets command: reads the data folder with the loaders the game starts with and
// lists every problem in one pass, the maps included even while the configuration has errors,
// and the files the game reads only when it first needs them (models, textures, the animation
// graph, the particle presets), so a broken one is found before a player meets it.
#include <filesystem>
#include <ostream>

class AssetErrors;

class AssetCheck {
public:
    // Exit code: 0 when the data can be used, 1 when it has errors (each on its own line).
    static int Run(const std::filesystem::path& dataFolder, std::ostream& out);
    // Reads every model, texture, animation graph and particle preset of the data folder with
    // the game's own readers (a texture recipe is read, not generated); each problem goes to
    // `errors` with its file. True when there was none. The game's start runs it too: the game
    // does not start on a broken file that it would otherwise meet only in the middle of a match.
    static bool CheckReadOnDemand(const std::filesystem::path& dataFolder, AssetErrors& errors);
};

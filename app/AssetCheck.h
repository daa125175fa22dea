#pragma once
// The check-assets command: reads the data folder with the loaders the game starts with and
// lists every problem in one pass, the maps included even while the configuration has errors.
#include <filesystem>
#include <ostream>

class AssetCheck {
public:
    // Exit code: 0 when the data can be used, 1 when it has errors (each on its own line).
    static int Run(const std::filesystem::path& dataFolder, std::ostream& out);
};

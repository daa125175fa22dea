#pragma once
// Where the game keeps the player's save (per-user, writable) and finds its designer data
// (read-only assets). Both can be moved from the command line; neither needs SDL_Init.
#include <filesystem>
#include <string>

class DataPaths {
public:
    struct Result {
        std::filesystem::path folder;  // absolute; empty on failure
        std::string error;             // one line naming the folder and the reason; empty on success
        bool Ok() const { return error.empty(); }
    };

    // The save folder: overrideFolder (from --save-dir) when given, otherwise the per-user folder
    // the platform assigns to this game. Created, with its parents, when missing.
    static Result SaveFolder(const std::filesystem::path& overrideFolder = {});

    // The data folder: overrideFolder (from --data-dir) when given, which must exist; otherwise
    // the first existing of assets/ beside the executable, share/hideseek/ of the prefix the
    // executable is installed in (its bin/../share/hideseek) and assets/ in sourceTree.
    static Result DataFolder(const std::filesystem::path& overrideFolder = {},
                             const std::filesystem::path& sourceTree = {});
};

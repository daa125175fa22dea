#include "engine/platform/DataPaths.h"

#include <SDL.h>

#include <system_error>
#include <vector>

namespace {

// The per-user folder is derived from these two names. They must never change once the game has
// shipped: a new name is a new, empty folder, and every player would lose their save.
constexpr const char* Organisation = "Tavrin";
constexpr const char* Application = "hideseek";

std::filesystem::path Absolute(const std::filesystem::path& folder) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(folder, ec);
    if (ec) return folder;
    absolute = absolute.lexically_normal();
    // "/a/b/" names the same folder as "/a/b"; messages and joined paths read better without it.
    if (!absolute.has_filename() && absolute != absolute.root_path()) absolute = absolute.parent_path();
    return absolute;
}

DataPaths::Result Failure(std::string error) { return {{}, std::move(error)}; }

// Whether `path` is a folder, or why it cannot be told: a name over 255 bytes, a path over
// 4,096, a loop of links or a folder that may not be searched. "" when it is a folder.
std::string FolderProblem(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return "it cannot be examined: " + ec.message();
    if (!std::filesystem::exists(status)) return "it does not exist";
    if (!std::filesystem::is_directory(status)) return "it is not a folder";
    return "";
}

DataPaths::Result EnsureFolder(const std::filesystem::path& folder, const char* origin) {
    const auto absolute = Absolute(folder);
    std::error_code ec;
    std::filesystem::create_directories(absolute, ec);
    const std::string problem = FolderProblem(absolute);
    if (ec && !problem.empty()) {
        return Failure("cannot create save folder '" + absolute.string() + "' (" + origin +
                       "): " + ec.message());
    }
    // create_directories reports no error when a file of that name is already there.
    if (!problem.empty())
        return Failure("cannot use save folder '" + absolute.string() + "' (" + origin + "): " + problem);
    return {absolute, {}};
}

}  // namespace

DataPaths::Result DataPaths::SaveFolder(const std::filesystem::path& overrideFolder) {
    if (!overrideFolder.empty()) return EnsureFolder(overrideFolder, "from --save-dir");

    char* prefPath = SDL_GetPrefPath(Organisation, Application);
    if (!prefPath) {
        return Failure(std::string("cannot create the per-user save folder: ") + SDL_GetError() +
                       "; pass --save-dir DIR");
    }
    std::filesystem::path folder(prefPath);
    SDL_free(prefPath);
    return EnsureFolder(folder, "the per-user folder");
}

DataPaths::Result DataPaths::DataFolder(const std::filesystem::path& overrideFolder,
                                        const std::filesystem::path& sourceTree) {
    if (!overrideFolder.empty()) {
        const auto absolute = Absolute(overrideFolder);
        if (const std::string problem = FolderProblem(absolute);
            problem == "it is not a folder" || problem == "it does not exist") {
            return Failure("data folder '" + absolute.string() + "' (from --data-dir) is not a folder");
        } else if (!problem.empty()) {
            return Failure("data folder '" + absolute.string() + "' (from --data-dir): " + problem);
        }
        return {absolute, {}};
    }

    std::vector<std::filesystem::path> candidates;
    // A game unpacked in one folder keeps its assets beside the executable, an installed one in
    // share/hideseek/ of its prefix (bin/../share/hideseek); a developer's build finds the
    // source tree's.
    if (char* basePath = SDL_GetBasePath()) {
        const std::filesystem::path base(basePath);
        SDL_free(basePath);
        candidates.push_back(base / "assets");
        candidates.push_back(base / ".." / "share" / "hideseek");
    }
    if (!sourceTree.empty()) candidates.push_back(sourceTree / "assets");

    std::string looked;
    for (const auto& candidate : candidates) {
        const auto absolute = Absolute(candidate);
        if (FolderProblem(absolute).empty()) return {absolute, {}};
        looked += (looked.empty() ? "" : ", ") + absolute.string();
    }
    return Failure("no data folder found (looked in " + (looked.empty() ? std::string("nothing") : looked) +
                   "); pass --data-dir DIR");
}

/*
 * Turns relative paths and addresses into parsed JSON documents, at once or through a queue.
 * LoadAsync and Post only append to _pending; Update takes that batch and passes each load to
 * Resolve, which shares an entry of _loaded or reads the file and stores it with a count of one.
 * ReadJson bypasses both the queue and the table. The two routes meet in ReadFile, which expects a
 * path whose text CheckRelativePath has already accepted.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"

AssetDatabase::AssetDatabase(std::filesystem::path dataFolder) : _dataFolder(std::move(dataFolder)) {}

// generic_string writes '/' on every platform, so error lines look the same everywhere.
std::string AssetDatabase::DisplayPath(std::string_view relativePath) const {
    return (_dataFolder / std::filesystem::path(relativePath)).generic_string();
}

std::string AssetDatabase::FileOfAddress(std::string_view address) { return std::string(address) + ".json"; }

// Looks at the text only and never touches the disk; links are left to CheckInside. Returns the
// first problem found.
std::string AssetDatabase::CheckRelativePath(std::string_view path) {
    if (path.empty()) return "it is empty";
    if (path.find('\0') != std::string_view::npos) return "it contains a NUL character";
    // Windows also splits folders at '\', so a ".." behind one would slip past the split on '/'
    // below.
    if (path.find('\\') != std::string_view::npos) return "it uses '\\'; separate folders with '/'";
    if (path.front() == '/') return "it is absolute; give it relative to the data folder";
    // On Windows, joining a path that names a drive can replace the data folder instead of
    // extending it.
    if (path.size() >= 2 && path[1] == ':')
        return "it starts with a drive letter; give it relative to the data folder";
    size_t start = 0;
    // Takes one '/'-separated part per turn: "maps/house" gives "maps" and "house". "maps//house"
    // and "maps/" each produce an empty part and are refused.
    while (true) {
        const size_t end = path.find('/', start);
        const std::string_view part =
            path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (part == "..") return "it leaves the data folder (\"..\")";
        if (part.empty() || part == ".") return "it has an empty or \".\" folder name";
        if (end == std::string_view::npos) return "";
        start = end + 1;
    }
}

std::string AssetDatabase::CheckInside(std::string_view relativePath) const {
    // A link may lead anywhere; what the data names must stay within the data folder.
    std::error_code error;
    // weakly_canonical follows links in the part of the path that exists and accepts a missing
    // rest.
    const std::filesystem::path folder = std::filesystem::weakly_canonical(_dataFolder, error);
    if (error) return "the data folder cannot be examined (" + error.message() + ")";
    const std::filesystem::path file =
        std::filesystem::weakly_canonical(_dataFolder / std::filesystem::path(relativePath), error);
    if (error) return "it cannot be examined (" + error.message() + ")";
    // Compares whole path components, so a neighbour "assets2" does not pass for "assets" as it
    // would with a text prefix. The file is inside when every component of the folder has been
    // matched.
    const auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    if (folderEnd != folder.end()) return "it leads out of the data folder through a link";
    return "";
}

AssetLoadResult AssetDatabase::ReadFile(std::string_view relativePath, std::string address) const {
    const std::string shown = DisplayPath(relativePath);
    const std::filesystem::path file = _dataFolder / std::filesystem::path(relativePath);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // A missing file may also set the error code; it is let through here so that it gets the
    // plainer "file not found" below.
    if (error && error != std::errc::no_such_file_or_directory)
        return {AssetStatus::Failure(shown + ": cannot be examined: " + error.message()), {}};
    if (!std::filesystem::exists(status)) return {AssetStatus::Failure(shown + ": file not found"), {}};
    if (!std::filesystem::is_regular_file(status))
        return {AssetStatus::Failure(shown + ": not a regular file"), {}};
    if (std::string outside = CheckInside(relativePath); !outside.empty())
        return {AssetStatus::Failure(shown + ": refused: " + outside), {}};

    // Binary mode avoids newline translation, so the parser's byte offsets refer to the bytes on
    // disk.
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) return {AssetStatus::Failure(shown + ": cannot be read"), {}};

    AssetErrors errors;
    auto document = JsonReader::Parse(text, shown, errors);
    // A document can parse and still be refused: Parse records repeated members as errors but
    // returns the document.
    if (!document || !errors.Ok()) {
        std::string lines;
        // Joined without a trailing newline; the ReadJson overload that takes errors splits the
        // text again at each '\n'.
        for (const std::string& line : errors.Errors()) lines.append(lines.empty() ? "" : "\n").append(line);
        return {AssetStatus::Failure(lines), {}};
    }
    return {AssetStatus::Success(), AssetHandle::Make(std::move(address), shown, std::move(*document))};
}

AssetLoadResult AssetDatabase::ReadJson(std::string_view relativePath) const {
    if (std::string problem = CheckRelativePath(relativePath); !problem.empty())
        return {AssetStatus::Failure("data file \"" + std::string(relativePath) + "\" refused: " + problem),
                {}};
    // The empty address marks a handle read by path; nothing goes into _loaded, so each call reads
    // the file again.
    return ReadFile(relativePath, "");
}

AssetHandle AssetDatabase::ReadJson(std::string_view relativePath, AssetErrors& errors) const {
    AssetLoadResult result = ReadJson(relativePath);
    if (!result.status.Succeeded()) {
        // One line each: a file with several members written twice lists them all.
        const std::string& text = result.status.Error();
        // With "a\nb" the turns add "a" and "b", then start is 4, past the size of 3, and the loop
        // ends.
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find('\n', start), text.size());
            errors.AddErrorLine(text.substr(start, end - start));
            start = end + 1;
        }
    }
    return result.asset;
}

void AssetDatabase::LoadAsync(std::string address, LoadCallback onComplete) {
    // The empty third field is what tells Update that this request is a load and not a post.
    _pending.push_back({std::move(address), std::move(onComplete), {}});
}

void AssetDatabase::Post(std::function<void()> onArrival) {
    _pending.push_back({{}, {}, std::move(onArrival)});
}

AssetLoadResult AssetDatabase::Resolve(const std::string& address) {
    // An asset still held is shared without reading the file, so an edit on disk shows only after
    // its count has dropped to zero and it is loaded again.
    if (auto it = _loaded.find(address); it != _loaded.end()) {
        ++it->second.refCount;
        return {AssetStatus::Success(), it->second.asset};
    }
    if (std::string problem = CheckRelativePath(address); !problem.empty())
        return {AssetStatus::Failure("asset address \"" + address + "\" refused: " + problem), {}};
    AssetLoadResult result = ReadFile(FileOfAddress(address), address);
    // Only a success is stored, so a later request for a failed address tries the file again.
    if (result.status.Succeeded()) _loaded.emplace(address, Entry{result.asset, 1});
    return result;
}

void AssetDatabase::Update() {
    // Take the batch first: requests made by the callbacks below belong to the next Update.
    std::vector<Request> requests;
    // The swap also keeps the loop valid: a callback that calls LoadAsync grows _pending, not the
    // vector being walked.
    requests.swap(_pending);
    for (auto& request : requests) {
        if (request.posted) {
            request.posted();
            continue;
        }
        // The reference is taken here even when the request has no callback, and must still be
        // released. Two requests for one address in a batch read the file once and leave the count
        // at 2.
        AssetLoadResult result = Resolve(request.address);
        // The game may ignore a failed load (a map that never loads), so it is always logged.
        if (!result.status.Succeeded()) Log::Error(result.status.Error());
        if (request.onComplete) request.onComplete(result.status, result.asset);
    }
}

void AssetDatabase::Release(std::string_view address) {
    auto it = _loaded.find(std::string(address));
    if (it == _loaded.end()) {
        Log::Warning("AssetDatabase::Release(\"" + std::string(address) +
                     "\"): not loaded; release only what a successful LoadAsync delivered, once each");
        return;
    }
    // Erasing drops only the table's handle; the document lives on while other copies of it exist.
    if (--it->second.refCount <= 0) _loaded.erase(it);
}

bool AssetDatabase::IsLoaded(std::string_view address) const {
    return _loaded.count(std::string(address)) > 0;
}

int AssetDatabase::RefCount(std::string_view address) const {
    auto it = _loaded.find(std::string(address));
    return it == _loaded.end() ? 0 : it->second.refCount;
}

// Does not raise the count, so a handle obtained here must not be matched with a Release.
AssetHandle AssetDatabase::Loaded(std::string_view address) const {
    auto it = _loaded.find(std::string(address));
    return it == _loaded.end() ? AssetHandle() : it->second.asset;
}

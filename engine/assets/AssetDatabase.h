#pragma once
// The designer data under the data folder (assets/), given at start-up.
//
// Start-up configuration is read synchronously by relative path ("config/game.json"). Everything
// else is loaded by address: an address is a path relative to the data folder without the
// extension, and names the file address + ".json" ("maps/house" -> maps/house.json). Addresses and
// paths are '/'-separated and must stay inside the data folder: no "..", no absolute path, no
// empty or "." folder names (so each asset has one spelling), no '\'.
//
// LoadAsync never completes inside the call: every request made before an Update is resolved and
// its callback run, in request order, on the main thread, by that Update. Callbacks that load again
// are served by the following Update. So a headless run gives the same results every time.
//
// A loaded asset is counted by address: each successful load takes one reference, each Release
// gives one back, and the database forgets the asset at zero. Handles already given out keep their
// document alive regardless. A failed load takes no reference. Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetStatus.h"

struct AssetLoadResult {
    AssetStatus status;
    AssetHandle asset;  // null unless status succeeded
};

class AssetDatabase {
public:
    using LoadCallback = std::function<void(const AssetStatus& status, const AssetHandle& asset)>;

    explicit AssetDatabase(std::filesystem::path dataFolder);
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    // The file as error lines name it: the data folder as given, joined with `relativePath`.
    std::string DisplayPath(std::string_view relativePath) const;

    // Reads and parses now; takes no reference and keeps nothing. A file holding a member written
    // twice fails with a line for each (the failure's text has one per line).
    AssetLoadResult ReadJson(std::string_view relativePath) const;
    // The same, recording a failure in `errors` (for loaders that collect every problem); null on failure.
    AssetHandle ReadJson(std::string_view relativePath, AssetErrors& errors) const;

    void LoadAsync(std::string address, LoadCallback onComplete);
    // Runs `onArrival` in the next Update, in order with the loads asked for before it: for an
    // asset already in memory (a template read with the designer data) that must still arrive
    // the way a load does, never inside the call.
    void Post(std::function<void()> onArrival);
    // Resolves the requests made since the last Update and runs their callbacks. Once per frame.
    void Update();
    // Gives back one reference taken by a successful load; warns when `address` is not loaded.
    void Release(std::string_view address);

    bool IsLoaded(std::string_view address) const;
    int RefCount(std::string_view address) const;        // 0 when not loaded
    AssetHandle Loaded(std::string_view address) const;  // null when not loaded
    size_t PendingCount() const { return _pending.size(); }

    // Why the file at `relativePath` is refused for leading out of the data folder through a
    // link (or for a folder that cannot be examined); "" when it is inside.
    std::string CheckInside(std::string_view relativePath) const;

    static std::string FileOfAddress(std::string_view address);
    // Why `path` is refused as a relative path inside the data folder; "" when it is fine.
    static std::string CheckRelativePath(std::string_view path);

private:
    struct Entry {
        AssetHandle asset;
        int refCount = 0;
    };
    struct Request {
        std::string address;
        LoadCallback onComplete;
        std::function<void()> posted;  // set instead of the two above by Post
    };

    AssetLoadResult ReadFile(std::string_view relativePath, std::string address) const;
    AssetLoadResult Resolve(const std::string& address);

    std::filesystem::path _dataFolder;
    std::unordered_map<std::string, Entry> _loaded;
    std::vector<Request> _pending;
};

/*
 * Holds the process-wide list of configuration files and works out their reading order. Add and
 * Remove change the list under a lock; Files takes a copy under the same lock and orders that
 * copy, so the caller's result is unaffected by later registrations.
 */
#include "game/core/ConfigReaders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

struct Registry {
    std::mutex lock;
    std::vector<ConfigReaders::File> files;
};

// Made on first use: registrations run during static initialisation, in no set order.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

// The entry keeps string views, not copies, so the text behind `path` and `after` must outlive the
// registration; string literals do.
bool ConfigReaders::Add(const File& file) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    for (const File& known : registry.files)
        if (known.path == file.path) {
            std::fprintf(stderr, "configuration file %.*s has two readers\n",
                         static_cast<int>(file.path.size()), file.path.data());
            // Aborting is deliberate: two readers for one path would otherwise both run on the
            // same file.
            std::abort();
        }
    registry.files.push_back(file);
    return true;
}

bool ConfigReaders::Remove(std::string_view path) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    const auto it = std::find_if(registry.files.begin(), registry.files.end(),
                                 [&](const File& f) { return f.path == path; });
    if (it == registry.files.end()) return false;
    registry.files.erase(it);
    return true;
}

std::vector<ConfigReaders::File> ConfigReaders::Files() {
    std::vector<File> pending;
    {
        Registry& registry = TheRegistry();
        std::lock_guard guard(registry.lock);
        pending = registry.files;
    }
    // Registration order depends on static initialisation, so sorting by path is what makes the
    // result repeatable.
    std::sort(pending.begin(), pending.end(), [](const File& a, const File& b) { return a.path < b.path; });
    // Each round takes, in path order, the files whose named file is already placed (or is not
    // registered at all); what a cycle leaves over goes last, in path order.
    std::vector<File> ordered;
    // A name counts as settled when it is empty, already in `ordered`, or not in `pending` either;
    // the last case keeps an unregistered file from blocking those that name it.
    const auto placedOrAbsent = [&](std::string_view path) {
        if (path.empty()) return true;
        for (const File& f : ordered)
            if (f.path == path) return true;
        return std::none_of(pending.begin(), pending.end(), [&](const File& f) { return f.path == path; });
    };
    while (!pending.empty()) {
        bool moved = false;
        // Files placed earlier in a round already count for later ones. With a after c, plus b and
        // c, round one skips a and places b and c, round two places a: b, c, a.
        for (auto it = pending.begin(); it != pending.end();) {
            if (placedOrAbsent(it->after)) {
                ordered.push_back(*it);
                it = pending.erase(it);
                moved = true;
            } else {
                ++it;
            }
        }
        // A round that places nothing would repeat forever. The leftovers are files in a cycle, a
        // file naming itself, or files that wait on these; they are still read, but without the
        // order they asked for.
        if (!moved) {
            ordered.insert(ordered.end(), pending.begin(), pending.end());
            break;
        }
    }
    return ordered;
}

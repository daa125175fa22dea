/*
 * Reduces a folder tree to one short text: it lists the regular files, sorts them, then feeds
 * names and contents through a single running hash. The result depends on order, so the sort comes
 * before the first Mix.
 */
#include "app/DataFingerprint.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {
constexpr uint64_t kOffset = 1469598103934665603ull;
constexpr uint64_t kPrime = 1099511628211ull;

void Mix(uint64_t& hash, const char* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        // Without the cast, a signed char of 0x80 or above would sign-extend and flip the upper
        // bits, giving other results where char is unsigned.
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= kPrime;
    }
}
}  // namespace

std::string DataFingerprint::Of(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, fs::path>> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        files.emplace_back(it->path().lexically_relative(folder).generic_string(), it->path());
    }
    std::sort(files.begin(), files.end());
    uint64_t hash = kOffset;
    std::vector<char> buffer(1 << 16);
    for (const auto& [name, path] : files) {
        Mix(hash, name.c_str(), name.size() + 1);  // the terminator parts a name from the bytes
        std::ifstream in(path, std::ios::binary);
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // The last read usually comes up short; gcount keeps stale buffer bytes out of the
            // hash.
            Mix(hash, buffer.data(), static_cast<size_t>(in.gcount()));
        }
        Mix(hash, "\0", 1);
    }
    char text[32];
    std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
    return text;
}

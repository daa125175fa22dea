/*
 * Gives the harnesses their shared helpers, from the parsed input document to the abort on a
 * failed check. The data folder and the silent log sink are function-local statics, so each is set
 * up once however many inputs run.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"

namespace fuzz {

const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = std::filesystem::path(HS_SOURCE_DIR) / "assets";
    return folder;
}

void QuietLog() {
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
}

std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

AssetHandle ParseDocument(const uint8_t* data, size_t size, std::string_view file, AssetErrors& errors) {
    auto document = JsonReader::Parse(Text(data, size), file, errors);
    if (!document) return {};
    return AssetHandle::Make("fuzz", std::string(file), std::move(*document));
}

void Fail(std::string_view what) {
    // A string_view need not end in a zero byte, so its length goes in as the precision.
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz

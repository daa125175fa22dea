#pragma once
// What the fuzz harnesses share: the shipped data folder they check against, a quiet log, and a
// designer document parsed the way the game parses one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetHandle.h"

// libFuzzer's entry point; the replay driver calls it for every file of a corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {
// The shipped designer data (assets/ of the source tree).
const std::filesystem::path& DataFolder();
// Drops every log line: a harness runs millions of inputs, most of them logged as bad.
void QuietLog();
std::string_view Text(const uint8_t* data, size_t size);
// The input parsed as designer JSON under `file`; null when it is not JSON (recorded in errors).
AssetHandle ParseDocument(const uint8_t* data, size_t size, std::string_view file, AssetErrors& errors);
// Stops the process with `what` when a harness's own check fails (libFuzzer reports the input).
[[noreturn]] void Fail(std::string_view what);
}  // namespace fuzz

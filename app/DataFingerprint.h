#pragma once
// A fingerprint of a data folder: FNV-1a (64 bits) over every regular file's path (relative, '/'
// separated, sorted) and bytes, written "fnv1a64:<16 hex digits>". Two folders with the same files
// holding the same bytes share it; a changed, added, removed or renamed file changes it. ~3 ms
// for the shipped assets/ (under 1 MB).
#include <filesystem>
#include <string>

class DataFingerprint {
public:
    static std::string Of(const std::filesystem::path& folder);
};

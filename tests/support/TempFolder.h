#pragma once
// A folder of a test's own under the system's temporary folder, removed with everything in it
// when the helper goes out of scope. The name starts with `prefix` so a folder left behind by a
// crashed run says which test made it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "hideseek-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()))
            _path = pattern;
        else
            ADD_FAILURE() << "no temporary folder for " << prefix;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return _path / relative; }

    // Writes `text` to `relative`, making its folders.
    void Write(const std::filesystem::path& relative, std::string_view text) const {
        const std::filesystem::path file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Copies a folder (the shipped assets/, a fixture) to `relative`, and returns where it went.
    std::filesystem::path Copy(const std::filesystem::path& from,
                               const std::filesystem::path& relative) const {
        const std::filesystem::path to = _path / relative;
        std::filesystem::create_directories(to);
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
        return to;
    }

private:
    std::filesystem::path _path;
};

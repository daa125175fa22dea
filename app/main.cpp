// hideseek: the player (a window) and the headless runner in one executable.
#include <filesystem>
#include <iostream>

#include "app/App.h"
#include "app/LaunchOptions.h"
#include "engine/platform/sdl/WindowedDriver.h"

int main(int argc, char** argv) {
    const auto parsed = LaunchOptions::Parse(argc, argv);
    if (!parsed.Ok()) {
        std::cerr << "hideseek: " << parsed.error << "\n";
        return 2;
    }
#ifdef HS_SOURCE_DIR
    const char* sourceTree = HS_SOURCE_DIR;
#else
    const char* sourceTree = "";
#endif
    InstallWindowedDriver();
    try {
        return App::Run(parsed.options, sourceTree);
    } catch (const std::filesystem::filesystem_error& error) {
        // A folder that cannot be examined where no caller expected it: one line, not an abort.
        std::cerr << "hideseek: " << error.path1().string() << ": " << error.code().message() << "\n";
        return 2;
    }
}

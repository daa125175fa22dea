// hideseek: the player (a window) and the headless runner in one executable.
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
    return App::Run(parsed.options, sourceTree);
}

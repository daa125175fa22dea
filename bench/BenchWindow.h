#pragma once
// The window a drawing bench opens. A process's last window closing drops its connection to the
// X server, and a server started without -noreset (as xvfb-run starts it) resets then and refuses
// the next connection for a moment, so the next bench in the same run found no display. The video
// subsystem is held from the first window to the end of the process: one connection throughout.
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlWindow.h"

std::unique_ptr<SdlWindow> OpenBenchWindow(const WindowOptions& options, std::string& error);

#pragma once
// Screenshots the running game asks for (the autoplay's --shots): the windowed driver writes
// each request after the frame that asked for it has been drawn, so the picture shows that
// frame. The headless runner draws nothing: there, requests are dropped at the end of the frame
// and Drawing() answers false.
#include <filesystem>
#include <vector>

class ScreenCapture {
public:
    // A PNG of the next drawn frame into `path` (its folder must exist).
    static void Request(std::filesystem::path path);
    // The requests made since the last call; the driver takes them once per frame.
    static std::vector<std::filesystem::path> TakeRequests();
    // True while a driver draws frames and honours requests.
    static bool Drawing();
    static void SetDrawing(bool drawing);
    // Pictures the driver could not write, for the requester to report.
    static int failures();
    static void CountFailure();
    static void Reset();  // no requests, not drawing, no failures
};

/*
 * Keeps one process-wide state of picture requests, a drawing flag and a failure count, through
 * which the game and the frame loop talk to each other.
 */
#include "engine/platform/ScreenCapture.h"

#include <utility>

namespace {
struct State {
    std::vector<std::filesystem::path> requests;
    bool drawing = false;
    int failures = 0;
};
State& Current() {
    static State state;
    return state;
}
}  // namespace

void ScreenCapture::Request(std::filesystem::path path) { Current().requests.push_back(std::move(path)); }

std::vector<std::filesystem::path> ScreenCapture::TakeRequests() {
    // An empty list is left behind, so a request is handed out once.
    return std::exchange(Current().requests, {});
}

bool ScreenCapture::Drawing() { return Current().drawing; }
void ScreenCapture::SetDrawing(bool drawing) { Current().drawing = drawing; }
int ScreenCapture::failures() { return Current().failures; }
void ScreenCapture::CountFailure() { ++Current().failures; }
void ScreenCapture::Reset() { Current() = State{}; }

/*
 * Holds the app and screen settings in one shared state that the static methods read and write.
 * Most setters only record a value for other code to query; OpenURL may also call the installed
 * opener, and Quit forwards the request to the engine.
 */
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"

namespace {
struct AppState {
    int targetFrameRate = -1;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string lastUrl;
    Application::UrlOpener opener = nullptr;
    bool headless = true;
    int width = 1080, height = 2340;
    int nativeWidth = 1080, nativeHeight = 2340;
    bool fullScreen = true;
    int resolutionChanges = 0;
};
AppState& State() {
    // Built on the first call, so the defaults are in place even for a caller that runs during
    // static initialisation.
    static AppState s;
    return s;
}
}  // namespace

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
NetworkReachability Application::internetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { State().reachability = r; }

void Application::OpenURL(const std::string& url) {
    State().lastUrl = url;
    if (State().opener) State().opener(url);
}
const std::string& Application::lastOpenedUrl() { return State().lastUrl; }
void Application::SetUrlOpener(UrlOpener opener) { State().opener = opener; }

void Application::Quit() {
    // Without an engine there is no loop to stop, and the request is dropped.
    if (Engine::Exists()) Engine::Get().RequestQuit();
}
bool Application::isHeadless() { return State().headless; }
void Application::SetHeadless(bool headless) { State().headless = headless; }

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
bool Screen::fullScreen() { return State().fullScreen; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    State().width = width;
    State().height = height;
    State().fullScreen = fullScreen;
    ++State().resolutionChanges;
}

int Screen::nativeWidth() { return State().nativeWidth; }
int Screen::nativeHeight() { return State().nativeHeight; }

// Overwrites the render size as well: after SetResolution to 540 x 1170, a report of 1080 x 2340
// makes both sizes 1080 x 2340. It leaves fullScreen and the change counter alone.
void Screen::SetNativeSize(int width, int height) {
    State().nativeWidth = width;
    State().nativeHeight = height;
    State().width = width;
    State().height = height;
}

int Screen::resolutionChanges() { return State().resolutionChanges; }

#pragma once
// The app as the platform sees it: frame-rate target, network reachability, opening an
// address, quitting; and the screen's size in pixels. Headless values are settable so tests
// can play a phone (the default screen is 1080 x 2340, a 9:19.5 phone in portrait).
#include <string>

enum class NetworkReachability : int {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Application {
public:
    static int targetFrameRate();  // frames per second; -1 = platform default
    static void SetTargetFrameRate(int fps);
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);  // the platform or a test
    // Opens an address in the browser or store; the player hands it to SDL, headless only
    // records it (lastOpenedUrl) so tests can see it.
    static void OpenURL(const std::string& url);
    static const std::string& lastOpenedUrl();
    using UrlOpener = void (*)(const std::string&);
    static void SetUrlOpener(UrlOpener opener);
    static void Quit();  // asks the main loop to stop after this frame
    static bool isHeadless();
    static void SetHeadless(bool headless);
};

class Screen {
public:
    static int width();  // pixels of the render target
    static int height();
    static bool fullScreen();
    // Renders at this size from now on (the window keeps its size; the image is scaled).
    static void SetResolution(int width, int height, bool fullScreen);
    // The window's drawable size in pixels, as the platform last reported it.
    static int nativeWidth();
    static int nativeHeight();
    // The platform reports the real size (window created or resized); the resolution follows it
    // until the game sets one again.
    static void SetNativeSize(int width, int height);
    static int resolutionChanges();  // how often SetResolution was called (diagnostics, tests)
};

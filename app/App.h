#pragma once
// The hideseek executable's behaviour behind main(): parse nothing here (LaunchOptions does),
// resolve folders, build the engine with its world systems, and run the requested command.
// Lives in hs_app so tests can run the app headless exactly as the executable does.
#include <filesystem>
#include <functional>
#include <memory>

#include "app/LaunchOptions.h"

class AssetDatabase;
class AssetErrors;
class Engine;
class AutoplayDriver;
class MatchRunner;
class ReplaySession;

class App {
public:
    // Exit code of the process. `sourceTree` is where assets/ lives in a developer checkout.
    static int Run(const LaunchOptions& options, const std::filesystem::path& sourceTree);

    // Builds a headless-capable engine with every world system the game uses.
    static std::unique_ptr<Engine> MakeEngine(const std::filesystem::path& dataFolder);
    // The world systems the game runs on (assets, input, UI, physics, navigation, cameras,
    // audio), shared with the tests' game fixture. Tests give the UI a fixed screen size.
    static void AddWorldSystems(Engine& engine, const std::filesystem::path& dataFolder,
                                bool uiFollowsWindow);

    // Reads and checks all the designer data the game starts with: configuration, build
    // settings, UI theme, and every map of the catalogue into its template. False, with every
    // problem in `errors`, when the game cannot start on it. Shared with check-assets and the
    // tests' game fixture, so data that passes one passes all three.
    static bool LoadDesignerData(const AssetDatabase& database, AssetErrors& errors);

    // The windowed driver's answer when the machine has no display: run headless instead
    // (the same value as the player's kNoDisplayExitCode).
    static constexpr int kNoDisplay = 3;
    // The exit code of a run whose last save could not be written.
    static constexpr int kSaveFailed = 4;

    // The match command's driver, kept across scene loads; it quits the main loop at the end.
    // The game must have started (the start-up scene loaded).
    static MatchRunner* StartMatchRunner(const LaunchOptions& options);

private:
    // `session`: --record or --replay, else null.
    static int RunGame(const LaunchOptions& options, const std::filesystem::path& dataFolder,
                       const std::filesystem::path& saveFolder, ReplaySession* session);
    // The game or a sandbox, with the preferences store open; the engine is gone on return.
    static int RunWithOpenStore(const LaunchOptions& options, const std::filesystem::path& dataFolder,
                                ReplaySession* session);
    // The autoplay's driver (--autoplay), kept across scene loads; it quits after its levels.
    static AutoplayDriver* StartAutoplay(const LaunchOptions& options);
    static int CheckAssets(const std::filesystem::path& dataFolder);
};

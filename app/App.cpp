#include "app/App.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/AssetCheck.h"
#include "app/ReplaySession.h"
#include "app/SaveDump.h"
#include "app/ServiceCommands.h"
#include "app/sandbox/Sandboxes.h"
#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/UiSystem.h"
#include "game/RegisterAll.h"
#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/MatchRunner.h"
#include "game/core/GameScenes.h"
#include "game/core/LiveSingleton.h"
#include "game/match/GameLayers.h"
#include "game/match/MapNavCheck.h"
#include "game/match/MapTemplate.h"
#include "game/ui/GUIManager.h"
#include "sdk/SdkRuntime.h"

namespace {
uint32_t SeedFromClock() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace

std::unique_ptr<Engine> App::MakeEngine(const std::filesystem::path& dataFolder) {
    GameLayers::Register();
    auto engine = std::make_unique<Engine>();
    AddWorldSystems(*engine, dataFolder, true);
    return engine;
}

void App::AddWorldSystems(Engine& engine, const std::filesystem::path& dataFolder, bool uiFollowsWindow) {
    // Systems run in the order added within each phase of the frame.
    engine.AddSystem(std::make_unique<AssetSystem>(dataFolder));
    engine.AddSystem(std::make_unique<InputSystem>());
    // After input, so pointers reach the UI in the frame they happen.
    engine.AddSystem(std::make_unique<UiSystem>())->SetFollowWindow(uiFollowsWindow);
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<NavWorld>());
    engine.AddSystem(std::make_unique<CameraSystem>());  // rigs, then brains, then faders; after LateUpdate
    engine.AddSystem(std::make_unique<AudioSystem>());   // silent until the player opens a device
    engine.AddSystem(std::make_unique<SdkRuntime>());    // the outside services' local stand-ins
}

int App::Run(const LaunchOptions& options, const std::filesystem::path& sourceTree) {
    if (options.help) {
        const std::string help = LaunchOptions::Help();
        std::cout << help << (help.ends_with('\n') ? "" : "\n");
        return 0;
    }
    const auto data = DataPaths::DataFolder(options.dataDir, sourceTree);
    if (!data.Ok()) {
        std::cerr << "hideseek: " << data.error << "\n";
        return 2;
    }
    std::unique_ptr<ReplaySession> session;
    LaunchOptions run = options;
    if (!options.replay.empty()) {
        std::string error;
        session = ReplaySession::ForReplay(options.replay, data.folder, error);
        if (!session) {
            std::cerr << "hideseek: " << error << "\n";
            return 2;
        }
        run = session->Options(options);
        // A replay never touches a save it was not given to fill.
        std::error_code ec;
        if (!options.saveDir.empty() && std::filesystem::exists(options.saveDir / PrefsStore::FileName, ec)) {
            std::cerr << "hideseek: --replay needs a --save-dir without a save; " << options.saveDir.string()
                      << " holds one\n";
            return 2;
        }
    } else if (!options.record.empty()) {
        std::string error;
        session = ReplaySession::ForRecording(options.record, error);
        if (!session) {
            std::cerr << "hideseek: " << error << "\n";
            return 2;
        }
    }
    // A match played from the command line keeps its save apart from the player's, as a replay does.
    std::filesystem::path matchSave;
    if ((run.command == LaunchOptions::Command::Match || (session && session->replaying())) &&
        options.saveDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hideseek-match-XXXXXX").string();
        if (mkdtemp(pattern.data())) matchSave = pattern;
    }
    const auto save = DataPaths::SaveFolder(matchSave.empty() ? options.saveDir : matchSave);
    if (!save.Ok()) {
        std::cerr << "hideseek: " << save.error << "\n";
        return 2;
    }
    switch (options.command) {
        case LaunchOptions::Command::DumpSave:
            return SaveDump::Print(save.folder, options.all, std::cout, std::cerr);
        case LaunchOptions::Command::CheckAssets:
            return CheckAssets(data.folder);
        case LaunchOptions::Command::Events:
            return ServiceCommands::Events(save.folder, options.eventName, std::cout, std::cerr);
        case LaunchOptions::Command::Notifications:
            return ServiceCommands::Notifications(save.folder, std::cout, std::cerr);
        case LaunchOptions::Command::RemoteConfig:
            return ServiceCommands::RemoteConfig(save.folder, std::cout, std::cerr);
        case LaunchOptions::Command::Play:
        case LaunchOptions::Command::Match:
            break;
    }
    const int code = RunGame(run, data.folder, save.folder, session.get());
    std::error_code ignored;
    if (!matchSave.empty()) std::filesystem::remove_all(matchSave, ignored);
    return code;
}

int App::RunGame(const LaunchOptions& options, const std::filesystem::path& dataFolder,
                 const std::filesystem::path& saveFolder, ReplaySession* session) {
    Random::InitState(options.seed ? *options.seed : SeedFromClock());
    if (options.clockOffsetHours != 0.0)
        Clock::SetOffset(
            std::chrono::seconds(static_cast<int64_t>(std::llround(options.clockOffsetHours * 3600.0))));
    if (!PrefsStore::Open(saveFolder)) {
        std::cerr << "hideseek: " << PrefsStore::Instance().LastError() << "\n";
        return 2;
    }
    if (std::string error; session && !session->Begin(options, dataFolder, saveFolder, error)) {
        std::cerr << "hideseek: " << error << "\n";
        PrefsStore::Close();
        return 2;
    }
    // Every way out of the run, refused data included, closes the store after the engine is gone.
    int code = RunWithOpenStore(options, dataFolder, session);
    if (session) code = session->End(code, std::cout, std::cerr);
    // The quit's save point is the last: what it could not write is lost, so the run fails.
    if (code == 0 && PrefsStore::Instance().HasPendingChanges()) {
        std::cerr << "hideseek: the game could not be saved: " << PrefsStore::Instance().LastError() << "\n";
        code = kSaveFailed;
    }
    PrefsStore::Close();
    Clock::SetOffset(std::chrono::seconds(0));
    return code;
}

int App::RunWithOpenStore(const LaunchOptions& options, const std::filesystem::path& dataFolder,
                          ReplaySession* session) {
    MainLoopSettings settings;
    settings.frames = options.frames;
    settings.screenshotPath = options.screenshot.string();
    // The autoplay's pictures repeat exactly: every frame is one frame of game time.
    settings.fixedStep = !options.shotsDir.empty();
    if (session) session->Hook(settings);

    bool headless = options.headless || !MainLoop::HasWindowedDriver();
    if (!options.headless && !MainLoop::HasWindowedDriver())
        std::cerr << "hideseek: this build has no window; running headless\n";

    auto engine = MakeEngine(dataFolder);
    Application::SetHeadless(headless);
    // Nothing draws headless: the UI's draw list would be built for no one (about a third of
    // a headless frame).
    if (headless)
        if (auto* ui = engine->GetSystem<UiSystem>()) ui->SetDrawEnabled(false);
    Ref<MatchRunner> runner;
    Ref<AutoplayDriver> autoplay;
    if (!options.sandbox.empty()) {
        SandboxOptions sandbox;
        sandbox.dataFolder = dataFolder;
        sandbox.map = options.map;
        sandbox.popup = options.popup;
        if (!Sandboxes::Build(options.sandbox, sandbox)) return 2;
    } else {
        AssetErrors errors;
        const bool dataOk = LoadDesignerData(AssetSystem::Database(), errors);
        // Models, textures and the like are otherwise read only mid-match: a broken one stops the start too.
        if (!AssetCheck::CheckReadOnDemand(dataFolder, errors) || !dataOk) {
            std::cerr << "hideseek: the designer data cannot be used:\n" << errors.Report();
            return 2;
        }
        RegisterAll(*engine);
        GameScenes::LoadStartupScene();
        if (options.command == LaunchOptions::Command::Match) runner = StartMatchRunner(options);
        if (options.autoplay) autoplay = StartAutoplay(options);
    }
    int code = 0;
    if (!headless) {
        code = MainLoop::RunWindowed(*engine, settings);
        if (code == kNoDisplay) {
            std::cerr << "hideseek: no display is available; running headless instead\n";
            headless = true;
            Application::SetHeadless(true);
        }
    }
    if (headless) code = MainLoop::RunHeadless(*engine, settings);
    if (runner) code = runner->Finished() ? runner->exitCode : 1;
    if (autoplay) {
        if (!autoplay->Finished()) std::cout << "autoplay: the run ended before its levels were played\n";
        code = autoplay->Finished() ? autoplay->exitCode : 1;
    }
    if (headless && !settings.screenshotPath.empty()) {  // nothing was drawn: say so, not success
        std::cerr << "hideseek: no screenshot written to " << settings.screenshotPath
                  << ": nothing is drawn headless\n";
        if (code == 0) code = 1;
    }
    return code;
}

AutoplayDriver* App::StartAutoplay(const LaunchOptions& options) {
    GameObject* go = GameObject::Create("AutoplayDriver");
    SceneManager::DontDestroyOnLoad(go);
    auto* driver = go->AddComponent<AutoplayDriver>();
    driver->options.levels = options.levels;
    driver->options.skill = options.skill;
    driver->options.seed = Random::Seed();
    driver->options.shotsDir = options.shotsDir;
    driver->print = [](const std::string& line) { std::cout << line << "\n" << std::flush; };
    // A developer's view of the run: every change of screen, on the error stream.
    if (const char* trace = std::getenv("HIDESEEK_AUTOPLAY_TRACE"); trace && *trace && *trace != '0')
        driver->trace = [](const std::string& line) { std::cerr << "autoplay: " << line << "\n"; };
    return driver;
}

MatchRunner* App::StartMatchRunner(const LaunchOptions& options) {
    GameObject* go = GameObject::Create("MatchRunner");
    SceneManager::DontDestroyOnLoad(go);
    auto* runner = go->AddComponent<MatchRunner>();
    runner->options.map = options.map;
    runner->options.level = options.level;
    runner->options.seed = Random::Seed();
    runner->options.skill = options.skill;
    runner->options.collectMode = options.collectMode;
    runner->options.role = options.role == LaunchOptions::Role::Hunter ? MatchRole::Hunter : MatchRole::Hider;
    runner->print = [](const std::string& line) { std::cout << line << "\n" << std::flush; };
    // No player sits at a match command to answer the launch's questions (the ad consent): the
    // match shows without them, and the save keeps them unanswered for the player's own start.
    if (auto gui = LiveSingleton<GUIManager>()) gui->offerAtStart = false;
    return runner;
}

bool App::LoadDesignerData(const AssetDatabase& database, AssetErrors& errors) {
    const bool configOk = GameScenes::LoadDesignerData(database, errors);
    // The maps are checked against the loaded catalogues (props, regions, names).
    const bool mapsOk = MapTemplate::LoadCatalogue(database, errors);
    return configOk && mapsOk;
}

int App::CheckAssets(const std::filesystem::path& dataFolder) {
    return AssetCheck::Run(dataFolder, std::cout);
}

// The classic match: one 60 Hz frame of the searching phase on the shipped house map (the
// player hidden, 5 bot hiders, the hunter walking; physics, navigation, animators, cameras, UI),
// and the level load of each shipped map (reading and checking the map file, building its
// objects, colliders and navigation mesh).
//
// On the development machine (release build, shared with other work): a searching frame
// ~75-85 us, about 0.5 % of the 16.7 ms frame. A sampling profile puts a quarter of it in the
// physics step (the character sweep and the trigger pairs of the hiders' disguises and the hide
// regions), then the animators and outfit rigs of seven characters, the navigation crowd, the
// camera rigs (the orbit rig's noise) and the name tags. Two per-frame Camera::main lookups
// (which walk every object) once cost as much again; the characters keep their camera now.
// Level load 24 ms (tutorial, house), 29 ms (office), 37 ms (warehouse); the navigation mesh is
// 20-32 ms of it, the file read, checks, objects and colliders 3-5 ms. A map placed again for the
// next match reuses its mesh, so only a first placement pays for it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/App.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/ModelLibrary.h"
#include "game/RegisterAll.h"
#include "game/autoplay/MatchRunner.h"
#include "game/bots/BotHunter.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameScenes.h"
#include "game/core/MapConfig.h"
#include "game/match/GameController.h"
#include "game/match/MapTemplate.h"

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr double kFrameBudgetUs = 16'667.0;

std::filesystem::path TempSave() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hideseek-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The game as the app starts it, headless, with the match runner taking it to `map`.
struct MatchWorld {
    std::filesystem::path save = TempSave();
    std::unique_ptr<Engine> engine;
    Ref<MatchRunner> runner;

    explicit MatchWorld(const std::string& map) {
        Random::InitState(7);
        PrefsStore::Open(save);
        engine = App::MakeEngine(HS_SOURCE_DIR "/assets");
        Application::SetHeadless(true);
        AssetErrors errors;
        App::LoadDesignerData(AssetSystem::Database(), errors);
        RegisterAll(*engine);
        GameScenes::LoadStartupScene();
        GameObject* go = GameObject::Create("MatchRunner");
        SceneManager::DontDestroyOnLoad(go);
        runner = go->AddComponent<MatchRunner>();
        runner->options.map = map;
    }
    ~MatchWorld() {
        engine.reset();
        PrefsStore::Close();
        std::error_code ignored;
        std::filesystem::remove_all(save, ignored);
    }
    bool RunUntil(const std::function<bool()>& pred, int maxFrames) {
        for (int i = 0; i < maxFrames && !pred(); ++i) engine->Step(kFrame);
        return pred();
    }
};

void BM_SearchingFrame(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    MatchWorld world("house");
    const bool searching = world.RunUntil(
        [] {
            auto c = GameController::Instance();
            return c && c->CurrentStateName() == "GameControllerSearchingState" && c->botHunter &&
                   c->botHunter->IsGettingProp();
        },
        60 * 120);
    if (!searching) {
        state.SkipWithError("the match did not reach the search");
        return;
    }
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) world.engine->Step(kFrame);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() /
        static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["us_per_frame"] = us;
    state.counters["frame_share_pct"] = 100.0 * us / kFrameBudgetUs;
    auto c = GameController::Instance();
    state.SetLabel(c ? c->CurrentStateName() : "");  // still searching at the end
}
// 600 frames: 10 s of the search, inside the phase on every seed tried.
BENCHMARK(BM_SearchingFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_LevelLoad(benchmark::State& state, const std::string& map) {
    Log::SetMinimumLevel(LogLevel::Error);
    MatchWorld world(map);
    auto config = Singleton<ConfigManager>::Instance();
    MapConfig* mapConfig = MatchRunner::FindMap(map);
    if (!config || !mapConfig) {
        state.SkipWithError("no such map");
        return;
    }
    const AssetDatabase& database = AssetSystem::Database();
    auto models = std::make_shared<ModelLibrary>(database.DataFolder());
    double navMs = 0.0;
    for (auto _ : state) {
        AssetErrors errors;
        const AssetHandle asset = database.ReadJson(AssetDatabase::FileOfAddress(mapConfig->mapRef), errors);
        auto tmpl = MapTemplate::Read(asset, MapCatalogue::Of(config->gameCfg, *models), models, errors);
        MapBuildResult built = tmpl->Place(nullptr);  // a fresh template: the mesh is built anew
        benchmark::DoNotOptimize(built.navMesh);
        navMs += built.navStats.milliseconds;
        state.PauseTiming();
        DestroyImmediate(built.objects.root.get());
        state.ResumeTiming();
    }
    state.counters["navmesh_ms"] = navMs / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK_CAPTURE(BM_LevelLoad, tutorial, std::string("tutorial"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_LevelLoad, house, std::string("house"))->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_LevelLoad, office, std::string("office"))->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_LevelLoad, warehouse, std::string("warehouse"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
}  // namespace

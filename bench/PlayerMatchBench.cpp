// A classic match in the player's window as a player sees it: the whole game (start-up scene,
// main screen, matchmaking, hiding, the search) autoplayed by the match command's autopilot,
// drawn by the GL renderer at 540 x 1170 under whatever GL the machine has (Mesa's software
// rasteriser under Xvfb or SDL's offscreen driver). One iteration is one frame: stepping the game,
// drawing it and waiting for the GL to finish, from the hiding phase on. Counters: the draw calls of a frame
// (mean and most), the 95th percentile frame time, the renderers drawn from buffers uploaded once (resident:
// those standing still) at the end, the process's CPU time a frame (cpu_ms: with LP_NUM_THREADS=0 the
// software rasteriser's whole cost, little moved by other work on the machine) and the GL
// renderer's name as the label. Skipped with "no display" where no window opens. One run a
// shipped map without multisampling, as the player opens its window, and the house again with 4
// samples for what they would cost. Our aim: under 16.7 ms and under 100 draw calls a frame.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "bench/BenchWindow.h"
#include "engine/assets/AssetErrors.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/RegisterAll.h"
#include "game/autoplay/MatchRunner.h"
#include "game/core/GameScenes.h"
#include "game/core/LiveSingleton.h"
#include "game/match/GameController.h"
#include "game/ui/GUIManager.h"

namespace {
constexpr int kFramesPerRun = 3600;  // 60 s of play at 60 frames a second: the hiding, then the search

// CPU time of the whole process, the software rasteriser's threads included: on a shared
// machine a steadier measure of what a frame costs than the wall clock.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// `samples`: the window's multisampling, off (0) as the player opens it, or 4, the software
// rasteriser's dearest setting.
void BM_PlayerClassicMatchFrame(benchmark::State& state, const std::string& map, int samples) {
    std::string error;
    WindowOptions window{
        .title = "hideseek bench", .width = 540, .height = 1170, .resizable = false, .samples = samples};
    std::unique_ptr<SdlWindow> sdl = OpenBenchWindow(window, error);
    if (!sdl || !sdl->hasGl()) {
        state.SkipWithError(sdl ? "no GL on this video driver" : error.c_str());
        return;
    }
    int width = 0, height = 0;
    sdl->DrawableSize(width, height);
    Screen::SetNativeSize(width, height);
    char saveTemplate[] = "/tmp/hideseek-bench-XXXXXX";
    const char* save = mkdtemp(saveTemplate);
    if (!save || !PrefsStore::Open(save)) {
        state.SkipWithError("no save folder");
        return;
    }
    // The match in a block of its own: a skip returns from it, and the save is still closed and removed.
    [&] {
        Random::InitState(7);
        Application::SetHeadless(false);
        std::unique_ptr<Engine> engine = App::MakeEngine(std::string(HS_SOURCE_DIR) + "/assets");
        GlRenderer* renderer = engine->AddSystem(std::make_unique<GlRenderer>());
        AssetErrors errors;
        if (!App::LoadDesignerData(AssetSystem::Database(), errors)) {
            state.SkipWithError("the designer data cannot be used");
            renderer->ReleaseGl();
            return;
        }
        RegisterAll(*engine);
        GameScenes::LoadStartupScene();
        GameObject* go = GameObject::Create("MatchRunner");
        SceneManager::DontDestroyOnLoad(go);
        auto* runner = go->AddComponent<MatchRunner>();
        runner->options.map = map;
        runner->options.seed = 7;
        // As the match command plays it: no player sits there to answer the launch's questions (the
        // ad consent), so the match shows without them. Asked, the question stood over the whole
        // match and the run timed the result screen instead.
        if (auto gui = LiveSingleton<GUIManager>()) gui->offerAtStart = false;
        // Through start-up and the first ad to the match itself: those frames are not the match's.
        bool hiding = false;
        for (int i = 0; i < 6000 && !hiding; ++i) {
            engine->Step(1.f / 60.f);
            auto controller = GameController::Instance();
            hiding = controller && controller->CurrentStateName() == "GameControllerHidingState";
        }
        if (!hiding) {
            // Timing another screen instead would print a figure that is not the match's.
            auto controller = GameController::Instance();
            const std::string at = controller ? controller->CurrentStateName() : std::string("no match");
            const std::string why = "the match on " + map + " never reached its hiding phase (" + at + ")";
            state.SkipWithError(why.c_str());
            renderer->ReleaseGl();
            return;
        }
        std::vector<double> frameMs;
        std::vector<int> draws;
        frameMs.reserve(kFramesPerRun);
        draws.reserve(kFramesPerRun);
        const double cpuBefore = ProcessCpuMs();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            engine->Step(1.f / 60.f);
            glFinish();
            sdl->Swap();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            draws.push_back(renderer->drawCalls());
        }
        const double cpuMs = ProcessCpuMs() - cpuBefore;
        if (!frameMs.empty()) {
            state.counters["cpu_ms"] = cpuMs / static_cast<double>(frameMs.size());
            std::vector<double> sorted = frameMs;
            std::sort(sorted.begin(), sorted.end());
            double drawSum = 0.0;
            for (int d : draws) drawSum += d;
            state.counters["frame_ms_p95"] = sorted[sorted.size() * 95 / 100];
            state.counters["draw_calls"] = drawSum / static_cast<double>(draws.size());
            state.counters["draw_calls_max"] = *std::max_element(draws.begin(), draws.end());
            state.counters["triangles"] = static_cast<double>(renderer->triangles());
            state.counters["resident"] = static_cast<double>(renderer->residentRenderers());
            state.counters["width"] = width;
            state.counters["height"] = height;
        }
        std::string label = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (auto controller = GameController::Instance())
            label += ", ended in " + controller->CurrentStateName();
        state.SetLabel(label);
        renderer->ReleaseGl();
    }();
    Application::SetHeadless(true);
    PrefsStore::Close();
    std::error_code ignored;
    std::filesystem::remove_all(save, ignored);
}
// Every shipped map as the player draws it, then the house's cost with multisampling.
BENCHMARK_CAPTURE(BM_PlayerClassicMatchFrame, house, std::string("house"), 0)
    ->Iterations(kFramesPerRun)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayerClassicMatchFrame, office, std::string("office"), 0)
    ->Iterations(kFramesPerRun)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayerClassicMatchFrame, warehouse, std::string("warehouse"), 0)
    ->Iterations(kFramesPerRun)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayerClassicMatchFrame, tutorial, std::string("tutorial"), 0)
    ->Iterations(kFramesPerRun)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayerClassicMatchFrame, house_msaa4, std::string("house"), 4)
    ->Iterations(kFramesPerRun)
    ->Unit(benchmark::kMillisecond);
}  // namespace

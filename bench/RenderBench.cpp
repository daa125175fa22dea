// The cost of drawing a furnished map with ten characters in the player's window, under whatever
// GL the machine has (Mesa's software renderer on CI and under Xvfb). Needs a display: without
// one the benchmark is skipped with "no display". Argument 0 frames the whole map from above;
// 1 circles close over the living room, as the game's camera follows a player, so most of the
// map lies outside the view (what culling saves shows in renderers_drawn and triangles).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "app/App.h"
#include "app/sandbox/OrbitCamera.h"
#include "app/sandbox/Sandboxes.h"
#include "bench/BenchWindow.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"

namespace {
void BM_RenderFurnishedMap(benchmark::State& state) {
    std::string error;
    std::unique_ptr<SdlWindow> window = OpenBenchWindow(WindowOptions{.title = "hideseek bench"}, error);
    if (!window) {
        state.SkipWithError(error.c_str());  // "no display ..."
        return;
    }
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    Screen::SetNativeSize(width, height);
    {
        SandboxOptions options;
        options.dataFolder = std::string(HS_SOURCE_DIR) + "/assets";
        // The player's own systems (assets, input, UI, physics, navigation), so blob shadows
        // cast their rays and textures load as in the game.
        std::unique_ptr<Engine> owned = App::MakeEngine(options.dataFolder);
        Engine& engine = *owned;
        GlRenderer* renderer = engine.AddSystem(std::make_unique<GlRenderer>());
        options.characters = 10;
        if (!Sandboxes::Build("map", options)) {
            state.SkipWithError("the map sandbox could not be built");
            renderer->ReleaseGl();
            return;
        }
        if (state.range(0) == 1)
            if (Camera* camera = Camera::main())
                if (auto* orbit = camera->GetComponent<OrbitCamera>()) {
                    orbit->target = Vec3(-2.5f, 0.f, -4.f);
                    orbit->distance = 7.f;
                    orbit->height = 8.f;
                    orbit->degreesPerSecond = 30.f;
                }
        // Warm: meshes built, glyphs baked, and the map, standing still, uploaded once as a game's
        // map is after its first seconds.
        const uint32_t warmFrames = WorldBatcher::kSettleFrames + WorldBatcher::kRebuildFrames + 5;
        for (uint32_t i = 0; i < warmFrames; ++i) engine.Step(1.f / 60.f);
        for (auto _ : state) {
            engine.Step(1.f / 60.f);
            glFinish();  // count the GPU's (here: the software rasteriser's) work in the frame
            window->Swap();
        }
        state.counters["draw_calls"] = renderer->drawCalls();
        state.counters["triangles"] = static_cast<double>(renderer->triangles());
        state.counters["renderers_drawn"] = renderer->renderersDrawn();
        state.counters["resident"] = static_cast<double>(renderer->residentRenderers());
        state.counters["texture_layers"] = renderer->textureLayers();
        state.counters["width"] = width;
        state.counters["height"] = height;
        renderer->ReleaseGl();
    }
}
BENCHMARK(BM_RenderFurnishedMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

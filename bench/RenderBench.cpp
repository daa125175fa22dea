// The cost of drawing a furnished map with ten characters in the player's window, under whatever
// GL the machine has (Mesa's software renderer on CI and under Xvfb). Needs a display: without
// one the benchmark is skipped with "no display".
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "app/sandbox/Sandboxes.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GlRenderer.h"

namespace {
void BM_RenderFurnishedMap(benchmark::State& state) {
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(WindowOptions{.title = "hideseek bench"}, error);
    if (!window) {
        state.SkipWithError(error.c_str());  // "no display ..."
        return;
    }
    int width = 0, height = 0;
    window->DrawableSize(width, height);
    Screen::SetNativeSize(width, height);
    {
        Engine engine;
        GlRenderer* renderer = engine.AddSystem(std::make_unique<GlRenderer>());
        SandboxOptions options;
        options.dataFolder = std::string(HS_SOURCE_DIR) + "/assets";
        options.characters = 10;
        if (!Sandboxes::Build("map", options)) {
            state.SkipWithError("the map sandbox could not be built");
            renderer->ReleaseGl();
            return;
        }
        for (int i = 0; i < 5; ++i) engine.Step(1.f / 60.f);  // warm: meshes built, glyphs baked
        for (auto _ : state) {
            engine.Step(1.f / 60.f);
            glFinish();  // count the GPU's (here: the software rasteriser's) work in the frame
            window->Swap();
        }
        state.counters["draw_calls"] = renderer->drawCalls();
        state.counters["triangles"] = static_cast<double>(renderer->triangles());
        state.counters["width"] = width;
        state.counters["height"] = height;
        renderer->ReleaseGl();
    }
}
BENCHMARK(BM_RenderFurnishedMap)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

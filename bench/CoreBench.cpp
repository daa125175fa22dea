// Per-frame cost of the runtime itself: components with Update, and live routines.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace {
class Spinner : public Component {
public:
    float angle = 0.f;
    void Update() override { angle += 90.f * Time::deltaTime(); }
};

// The routine never ends, and wakes about every 30th frame at 60 Hz, so a typical frame measures
// the cost of waiting routines more than of resuming them.
class Waiter : public Component {
public:
    Routine Loop() {
        for (;;) co_await Wait(0.5f);
    }
};

void BM_FrameWith10kUpdatingComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10000; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    // One untimed step keeps first-frame work out of the measurement.
    engine.Step(1.f / 60.f);
    for (auto _ : state) engine.Step(1.f / 60.f);
}
BENCHMARK(BM_FrameWith10kUpdatingComponents)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1kLiveRoutines(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        auto* w = GameObject::Create("waiter")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    for (auto _ : state) engine.Step(1.f / 60.f);
    // Read after the timed loop; since no routine returns, it shows whether all 1000 were still
    // live.
    state.counters["routines"] = static_cast<double>(RoutineScheduler::Get().liveCount());
}
BENCHMARK(BM_FrameWith1kLiveRoutines)->Unit(benchmark::kMicrosecond);
}  // namespace

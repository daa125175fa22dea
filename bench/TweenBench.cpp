// Per-frame cost of 1,000 live tweens: the animation phase alone, and a whole engine frame.
// The frame-share counter is the cost as a fraction of one 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr int kTweens = 1000;
constexpr float kFrame = 1.f / 60.f;

// Endless yoyo moves on 1,000 transforms, the common shape of UI and prop animation.
void MakeMoves() {
    for (int i = 0; i < kTweens; ++i) {
        Transform* t = GameObject::Create("mover")->transform();
        Tweens::Move(t, Vec3(static_cast<float>(i), 1.f, 2.f), 0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
}

void Report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["frame_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["tweens"] = static_cast<double>(TweenManager::Get().liveCount());
}

void BM_AnimationPhaseWith1kTransformTweens(benchmark::State& state) {
    Engine engine;
    MakeMoves();
    engine.Step(kFrame);  // places them; the phase below then moves them by one frame each call
    for (auto _ : state) TweenManager::Get().AdvanceAnimations();
    Report(state);
}
BENCHMARK(BM_AnimationPhaseWith1kTransformTweens)->Unit(benchmark::kMicrosecond);

void BM_AnimationPhaseWith1kValueTweensInSequences(benchmark::State& state) {
    Engine engine;
    static float values[kTweens];
    for (int i = 0; i < kTweens; i += 2) {
        float* a = &values[i];
        float* b = &values[i + 1];
        Tweens::Sequence()
            .Append(Tweens::To<float>([a] { return *a; }, [a](float v) { *a = v; }, 1.f, 0.3f))
            .Join(Tweens::To<float>([b] { return *b; }, [b](float v) { *b = v; }, 1.f, 0.6f))
            .AppendCallback([] {})
            .SetLoops(-1, LoopType::Yoyo);
    }
    engine.Step(kFrame);
    for (auto _ : state) TweenManager::Get().AdvanceAnimations();
    Report(state);
}
BENCHMARK(BM_AnimationPhaseWith1kValueTweensInSequences)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1kTransformTweens(benchmark::State& state) {
    Engine engine;
    MakeMoves();
    engine.Step(kFrame);
    for (auto _ : state) engine.Step(kFrame);
    Report(state);
}
BENCHMARK(BM_FrameWith1kTransformTweens)->Unit(benchmark::kMicrosecond);
}  // namespace

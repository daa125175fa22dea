#include "engine/core/Random.h"

#include "engine/core/EngineScoped.h"

namespace {
struct RandomState {
    uint32_t seed = Random::kDefaultSeed;
    std::mt19937 gen{Random::kDefaultSeed};
};
RandomState& State() {
    static RandomState state;
    // Each engine's run starts from the same sequence, whatever an earlier one drew, so a test's
    // draws do not depend on the tests that ran before it in the process.
    static const bool scoped = EngineScoped::ResetAtEngineEnd([] { state = RandomState{}; });
    (void)scoped;
    return state;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    State().seed = seed;
    State().gen.seed(seed);
}

uint32_t Random::Seed() { return State().seed; }
uint32_t Random::NextUInt() { return static_cast<uint32_t>(State().gen()); }
std::mt19937& Random::Engine() { return State().gen; }

// Distributions are written out here (not std::uniform_*_distribution) so a seed gives the
// same sequence with every standard library.
float Random::value() { return static_cast<float>(NextUInt() / 4294967295.0); }

float Random::Range(float a, float b) { return a + (b - a) * value(); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

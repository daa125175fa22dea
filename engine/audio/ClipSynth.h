#pragma once
// Renders a ClipRecipe into a mono clip. Deterministic: the same recipe gives the same samples
// on every run and machine build (noise comes from a seeded generator of our own, never from
// the shared Random). The finished clip has its DC removed, is scaled to the recipe's peak, so
// it never leaves [-1, 1], and (unless it loops) fades in and out over a few milliseconds so it
// never clicks. Cost: ~20 ns per voice-sample in an optimised build, so a 0.3 s effect takes
// well under a millisecond and a 24 s four-layer music loop a few tens of milliseconds.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRecipe.h"

class ClipSynth {
public:
    static AudioClipPtr Render(const ClipRecipe& recipe);
    // The samples alone: round(duration x sampleRate) of them, mono.
    static std::vector<float> RenderSamples(const ClipRecipe& recipe);
    // The noise seed a recipe uses: its own, or one derived from its name.
    static uint32_t SeedOf(const ClipRecipe& recipe);
};

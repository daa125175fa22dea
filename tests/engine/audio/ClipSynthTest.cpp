// Procedural clips: the same recipe gives the same samples, every clip stays inside [-1, 1] at
// its asked peak with no DC, pitch and sweeps come out at the asked frequencies, and a loop has
// no seam. The shipped sound set is rendered in full.
#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>

#include "engine/assets/JsonReader.h"
#include "engine/audio/ClipRecipeReader.h"

namespace {

ClipRecipe OneLayer(Waveform wave, std::vector<float> freq, float duration = 0.2f) {
    ClipRecipe recipe;
    recipe.name = "test";
    recipe.duration = duration;
    ClipLayer layer;
    layer.wave = wave;
    layer.freq = std::move(freq);
    recipe.layers.push_back(layer);
    return recipe;
}

int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.f) != (s[i] < 0.f);
    return n;
}

struct Shape {
    float peak = 0.f;
    double mean = 0.0;
};
Shape ShapeOf(const std::vector<float>& s) {
    Shape shape;
    for (float v : s) shape.peak = std::max(shape.peak, std::abs(v));
    shape.mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
    return shape;
}

TEST(AudioClipSynthTest, EveryWaveIsRepeatableInRangeAtItsPeakWithoutDc) {
    for (Waveform wave :
         {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Noise}) {
        ClipRecipe recipe = OneLayer(wave, {wave == Waveform::Noise ? 0.f : 330.f});
        recipe.layers[0].filter = FilterKind::LowPass;
        recipe.layers[0].cutoff = {6000.f, 800.f};
        recipe.layers[0].drive = 2.f;
        recipe.peak = 0.6f;
        const std::vector<float> a = ClipSynth::RenderSamples(recipe);
        EXPECT_EQ(a, ClipSynth::RenderSamples(recipe)) << static_cast<int>(wave);
        ASSERT_EQ(a.size(), 8820u);
        const Shape shape = ShapeOf(a);
        EXPECT_NEAR(shape.peak, 0.6f, 1e-5f) << static_cast<int>(wave);
        EXPECT_LT(std::abs(shape.mean), 0.01) << static_cast<int>(wave);
        EXPECT_EQ(a.front(), 0.f) << "fades in";
        EXPECT_EQ(a.back(), 0.f) << "fades out";
    }
    // Noise follows the seed, which by default comes from the name.
    ClipRecipe noise = OneLayer(Waveform::Noise, {0.f});
    ClipRecipe renamed = noise;
    renamed.name = "other";
    EXPECT_NE(ClipSynth::RenderSamples(noise), ClipSynth::RenderSamples(renamed));
    renamed.seed = ClipSynth::SeedOf(noise);
    EXPECT_EQ(ClipSynth::RenderSamples(noise), ClipSynth::RenderSamples(renamed));
}

TEST(AudioClipSynthTest, PitchSweepsAndNotesComeOutAtTheirFrequencies) {
    // A steady 441 Hz sine crosses zero 882 times a second.
    const std::vector<float> steady = ClipSynth::RenderSamples(OneLayer(Waveform::Sine, {441.f}, 1.f));
    EXPECT_NEAR(ZeroCrossings(steady, 0, steady.size()), 882, 4);

    // An octave sweep up: the last tenth runs at about twice the pitch of the first.
    ClipRecipe sweep = OneLayer(Waveform::Sine, {200.f, 400.f}, 1.f);
    sweep.layers[0].length = 1.f;
    sweep.layers[0].envelope.release = 0.f;
    const std::vector<float> s = ClipSynth::RenderSamples(sweep);
    const int first = ZeroCrossings(s, 0, 4410), last = ZeroCrossings(s, s.size() - 4410, s.size());
    EXPECT_NEAR(static_cast<double>(last) / first, 2.0 * std::pow(2.0, -0.1), 0.08);

    // A note sequence: A4 for the first half second, A5 for the second.
    ClipRecipe tune = OneLayer(Waveform::Triangle, {440.f}, 1.f);
    tune.layers[0].notes = {{0.f, 0.5f, {440.f}, 1.f}, {0.5f, 0.5f, {880.f}, 1.f}};
    tune.layers[0].envelope.release = 0.f;
    const std::vector<float> t = ClipSynth::RenderSamples(tune);
    EXPECT_NEAR(ZeroCrossings(t, 2205, 19845), 880 * 0.4, 4);
    EXPECT_NEAR(ZeroCrossings(t, 24255, 41895), 1760 * 0.4, 4);
}

TEST(AudioClipSynthTest, ALoopWrapsItsTailToTheStartWithoutASeam) {
    // A note held across the end: its release must continue at the loop's start.
    ClipRecipe loop = OneLayer(Waveform::Sine, {220.f}, 0.5f);
    loop.loop = true;
    loop.layers[0].start = 0.3f;
    loop.layers[0].length = 0.2f;
    loop.layers[0].envelope.release = 0.1f;
    const std::vector<float> s = ClipSynth::RenderSamples(loop);
    ASSERT_EQ(s.size(), 22050u);
    float largestStep = 0.f;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep * 1.01f)
        << "no jump from the end back to the start";
    EXPECT_GT(std::abs(*std::max_element(s.begin(), s.begin() + 2205,
                                         [](float a, float b) { return std::abs(a) < std::abs(b); })),
              0.1f)
        << "the release sounds at the start";
}

TEST(AudioClipSynthTest, TheShippedSoundSetRendersCleanly) {
    std::ifstream in(HS_SOURCE_DIR "/assets/config/sound.json");
    std::stringstream text;
    text << in.rdbuf();
    AssetErrors errors;
    const auto document = JsonReader::Parse(text.str(), "config/sound.json", errors);
    ASSERT_TRUE(document);
    JsonReader root(*document, "config/sound.json", errors);
    std::vector<ClipRecipe> recipes;
    root.Members("clips", [&](const std::string& name, JsonReader& r) {
        recipes.push_back(ClipRecipeReader::Read(name, r));
    });
    ASSERT_TRUE(errors.Errors().empty() && errors.Warnings().empty()) << errors.Report();
    ASSERT_GE(recipes.size(), 30u);
    for (const ClipRecipe& recipe : recipes) {
        const AudioClipPtr clip = ClipSynth::Render(recipe);
        const Shape shape = ShapeOf(clip->data());
        EXPECT_NEAR(shape.peak, recipe.peak, 1e-4f) << recipe.name;
        EXPECT_LT(std::abs(shape.mean), 0.002) << recipe.name;
        EXPECT_NEAR(clip->length(), recipe.duration, 1e-3f) << recipe.name;
        if (recipe.loop) {
            EXPECT_GE(clip->length(), 16.f) << recipe.name;
        } else {
            EXPECT_EQ(clip->data().back(), 0.f) << recipe.name;
            // Same samples on every run: spot-check the effects (the music is long).
            EXPECT_EQ(clip->data(), ClipSynth::RenderSamples(recipe)) << recipe.name;
        }
    }
}

}  // namespace

// Recipes as designers write them: every member read, and each bad value reported once with
// its JSON pointer.
#include "engine/audio/ClipRecipeReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

ClipRecipe ReadText(const std::string& text, AssetErrors& errors) {
    const auto document = JsonReader::Parse(text, "sound.json", errors);
    JsonReader reader(*document, "sound.json", errors);
    return ClipRecipeReader::Read("clip", reader);
}

TEST(AudioClipRecipeReaderTest, ReadsAFullRecipe) {
    AssetErrors errors;
    const ClipRecipe recipe = ReadText(R"({
        "duration": 1.5, "peak": 0.5, "loop": true, "seed": 7, "sampleRate": 22050,
        "echo": {"delay": 0.2, "feedback": 0.4, "mix": 0.3},
        "layers": [
          {"wave": "saw", "freq": [200, 400], "gain": 0.5, "start": 0.1, "length": 0.4, "duty": 0.3,
           "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.2},
           "vibrato": {"rate": 6, "depth": 0.5}, "drive": 2,
           "filter": {"type": "bandpass", "cutoff": 900, "q": 3},
           "formants": {"freqs": [730, 1090], "q": 6, "shift": 1.2}},
          {"wave": "noise", "notes": "x . X", "step": 0.1, "legato": 0.5, "repeat": 2, "transpose": 12,
           "arpeggio": {"step": 0.05, "mode": "down"}, "bend": {"semitones": 12, "time": 0.05}}
        ]})",
                                       errors);
    EXPECT_TRUE(errors.Errors().empty() && errors.Warnings().empty()) << errors.Report();
    EXPECT_EQ(recipe.name, "clip");
    EXPECT_EQ(recipe.sampleRate, 22050);
    EXPECT_EQ(recipe.seed, 7u);
    EXPECT_TRUE(recipe.loop);
    EXPECT_FLOAT_EQ(recipe.echo.mix, 0.3f);
    ASSERT_EQ(recipe.layers.size(), 2u);
    const ClipLayer& saw = recipe.layers[0];
    EXPECT_EQ(saw.wave, Waveform::Saw);
    EXPECT_EQ(saw.freq, (std::vector<float>{200.f, 400.f}));
    EXPECT_EQ(saw.filter, FilterKind::BandPass);
    EXPECT_EQ(saw.cutoff, std::vector<float>{900.f});
    EXPECT_EQ(saw.formants.size(), 2u);
    EXPECT_FLOAT_EQ(saw.envelope.sustain, 0.5f);
    const ClipLayer& noise = recipe.layers[1];
    EXPECT_EQ(noise.freq, std::vector<float>{0.f}) << "noise defaults to white";
    EXPECT_EQ(noise.notes.size(), 4u) << "two hits, twice";
    EXPECT_FLOAT_EQ(noise.bendSemitones, 12.f);
}

TEST(AudioClipRecipeReaderTest, EachBadValueIsOneLineWithItsPointer) {
    struct Case {
        const char* layer;
        const char* pointer;
        const char* message;
    };
    const Case cases[] = {
        {R"({"wave": "sawtooth"})", "/layers/0/wave",
         "expected one of sine, square, saw, triangle, noise, got \"sawtooth\""},
        {R"({"wave": "sine", "freq": -5})", "/layers/0/freq", "expected a number in [0, 20000], got -5"},
        {R"({"wave": "sine", "notes": "C4 Q4", "step": 0.1})", "/layers/0/notes",
         "unknown note \"Q4\" (write C4, F#5, Bb3, chords C4+E4+G4, x for a hit, - to hold, . to rest)"},
        {R"({"wave": "sine", "notes": "C4"})", "/layers/0", "missing member \"step\""},
        {R"({"wave": "sine", "filter": {"type": "notch"}})", "/layers/0/filter/type",
         "expected one of lowpass, highpass, bandpass, got \"notch\""},
        {R"({"wave": "sine", "envelope": {"sustain": 2}})", "/layers/0/envelope/sustain",
         "expected a number in [0, 1], got 2"},
    };
    for (const Case& c : cases) {
        AssetErrors errors;
        ReadText(std::string(R"({"duration": 0.5, "layers": [)") + c.layer + "]}", errors);
        EXPECT_THAT(errors.Errors(), ElementsAre(AssetErrors::FormatLine("sound.json", c.pointer, c.message)))
            << c.layer;
    }
    AssetErrors errors;
    ReadText(R"({"duration": 0, "layers": []})", errors);
    EXPECT_EQ(errors.Errors().size(), 2u) << errors.Report();
}

}  // namespace

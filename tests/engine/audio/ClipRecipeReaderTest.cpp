// Recipes as designers write them: every member read, and each bad value reported once with
// its JSON pointer.
#include "engine/audio/ClipRecipeReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// The text has to be well-formed JSON, because the document is used without a check; tests pass
// mistakes of value or shape, not of syntax. "clip" becomes the recipe's name, and "sound.json" is
// the prefix of each error line.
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
    // Warnings are checked too, since a member name the reader does not know would not be an
    // error.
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
    // A single number is accepted where a list may stand: "cutoff": 900 becomes a list of one,
    // while "freq" above gives both of its values.
    EXPECT_EQ(saw.cutoff, std::vector<float>{900.f});
    EXPECT_EQ(saw.formants.size(), 2u);
    EXPECT_FLOAT_EQ(saw.envelope.sustain, 0.5f);
    const ClipLayer& noise = recipe.layers[1];
    EXPECT_EQ(noise.freq, std::vector<float>{0.f}) << "noise defaults to white";
    // In "x . X" both letters are hits and the dot is a rest that adds no note, so one pass gives
    // two notes and "repeat": 2 makes four.
    EXPECT_EQ(noise.notes.size(), 4u) << "two hits, twice";
    EXPECT_FLOAT_EQ(noise.bendSemitones, 12.f);
}

TEST(AudioClipRecipeReaderTest, EachBadValueIsOneLineWithItsPointer) {
    struct Case {
        const char* layer;
        const char* pointer;
        const char* message;
    };
    // Each row is one layer with one mistake. A missing member is reported at the layer itself,
    // /layers/0, since there is no value to point at. The brackets in the ranges matter: a length
    // may be 0, but a bend time must be above it.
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
        // Times past the longest clip once passed and overflowed inside the synthesiser.
        {R"({"wave": "sine", "length": 5e17})", "/layers/0/length",
         "expected a number in [0, 120], got 5e+17"},
        {R"({"wave": "sine", "start": 1e30})", "/layers/0/start", "expected a number in [0, 120], got 1e+30"},
        {R"({"wave": "sine", "bend": {"semitones": 3, "time": 1e20}})", "/layers/0/bend/time",
         "expected a number in (0, 120], got 1e+20"},
    };
    for (const Case& c : cases) {
        AssetErrors errors;
        ReadText(std::string(R"({"duration": 0.5, "layers": [)") + c.layer + "]}", errors);
        // ElementsAre with one matcher demands exactly one line, so a bad value that caused a
        // second complaint further on would fail here.
        EXPECT_THAT(errors.Errors(), ElementsAre(AssetErrors::FormatLine("sound.json", c.pointer, c.message)))
            << c.layer;
    }
    AssetErrors errors;
    // Zero duration and an empty layer list are separate mistakes, and the first must not hide the
    // second.
    ReadText(R"({"duration": 0, "layers": []})", errors);
    EXPECT_EQ(errors.Errors().size(), 2u) << errors.Report();
}

// What one clip may cost to make is bounded: the limits pass the longest shipped clip and refuse
// clips that would take seconds to render or hold hundreds of megabytes.
TEST(AudioClipRecipeReaderTest, ClipsTooCostlyToMakeAreRefused) {
    const std::string layer = R"({"wave": "saw"},)";
    // Joins count copies of the layer, each ending in a comma, and removes the last comma, as JSON
    // allows none before the closing bracket. The count must be at least 1, because pop_back needs
    // a non-empty string.
    auto layers = [&](int count) {
        std::string list;
        for (int i = 0; i < count; ++i) list += layer;
        list.pop_back();
        return list;
    };
    struct Case {
        std::string recipe;
        const char* error;  // a fragment of the only error; "" for none
    };
    // The first row must pass: 24 s with 7 layers. The second asks for 120 * 96000 = 11,520,000
    // samples in each of 10 layers, about 115 million in all. The third is only 1 s long but
    // breaks the limit on the number of layers. The fourth has a single layer, yet with the loop
    // and a long echo at full length it is refused as well.
    const Case cases[] = {
        {R"({"duration": 24, "layers": [)" + layers(7) + "]}", ""},
        {R"({"duration": 120, "sampleRate": 96000, "layers": [)" + layers(10) + "]}", "too costly to make"},
        {R"({"duration": 1, "layers": [)" + layers(17) + "]}", "expected at most 16 layers, got 17"},
        {R"({"duration": 120, "sampleRate": 96000, "loop": true, "echo": {"delay": 4, "feedback": 0.95, "mix": 1}, "layers": [)" +
             layers(1) + "]}",
         "too costly to make"},
    };
    for (const Case& c : cases) {
        AssetErrors errors;
        ReadText(c.recipe, errors);
        // An empty fragment marks a recipe that must be accepted. There is no error line to look
        // at then, so the loop goes on before element 0 is read.
        if (*c.error == 0) {
            EXPECT_TRUE(errors.Ok()) << errors.Report();
            continue;
        }
        ASSERT_EQ(errors.Errors().size(), 1u) << errors.Report();
        EXPECT_NE(errors.Errors()[0].find(c.error), std::string::npos) << errors.Errors()[0];
    }
}

}  // namespace

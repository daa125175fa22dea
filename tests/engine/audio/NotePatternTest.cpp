// Written note sequences: note names to pitches, holds, rests, chords, hits, arpeggios, repeats.
#include "engine/audio/NotePattern.h"

#include <gtest/gtest.h>

namespace {

// Checks the note parser from the bottom up: single names to hertz, then patterns to timed notes,
// then chords broken into arpeggios and repeated. The arpeggio test takes its expected pitches
// from the same name lookup that the first test pins to known values.
TEST(AudioNotePatternTest, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* name;
        float hz;
    };
    const Case cases[] = {{"A4", 440.f},     {"A3", 220.f},    {"C4", 261.626f}, {"F#5", 739.989f},
                          {"Bb3", 233.082f}, {"E6", 1318.51f}, {"C-1", 8.1758f}};
    for (const Case& c : cases) {
        auto hz = NotePattern::Frequency(c.name);
        ASSERT_TRUE(hz) << c.name;
        // The tolerance scales with the pitch, 0.044 Hz at A4, far below the 6 percent between
        // neighbouring semitones.
        EXPECT_NEAR(*hz, c.hz, c.hz * 1e-4f) << c.name;
    }
    for (const char* bad : {"H4", "C", "C#", "C44", "4C", "Cx4", ""})
        EXPECT_FALSE(NotePattern::Frequency(bad)) << bad;
}

TEST(AudioNotePatternTest, StepsHoldRestChordAndHit) {
    NotePattern::Options options;
    options.step = 0.5f;
    options.legato = 0.5f;
    options.hitFreq = 60.f;
    // The chord falls on step 3, so it starts at 3 * 0.5 = 1.5 s; X on step 5 lasts 2 * 0.5 s *
    // 0.5 legato = 0.5 s.
    const auto result = NotePattern::Parse("A4 - | . E4+A4 x X - . -", options);
    EXPECT_TRUE(result.error.empty());
    EXPECT_FLOAT_EQ(result.length, 4.5f);  // nine steps; the bar line is not one
    ASSERT_EQ(result.notes.size(), 4u);
    EXPECT_FLOAT_EQ(result.notes[0].start, 0.f);
    EXPECT_FLOAT_EQ(result.notes[0].length, 0.5f) << "two steps held at half legato";
    EXPECT_FLOAT_EQ(result.notes[1].start, 1.5f);
    EXPECT_EQ(result.notes[1].freqs.size(), 2u);
    EXPECT_EQ(result.notes[2].freqs, std::vector<float>{60.f});
    EXPECT_LT(result.notes[2].velocity, result.notes[3].velocity) << "X is the accented hit";
    EXPECT_FLOAT_EQ(result.notes[3].length, 0.5f) << "held two steps; the hold after the rest holds nothing";

    EXPECT_EQ(NotePattern::Parse("C4 H4 D4", options).error, "H4");
}

TEST(AudioNotePatternTest, ArpeggiosWalkTheChordAndRepeatsFollowOn) {
    NotePattern::Options options;
    options.step = 0.25f;
    options.arpStep = 0.125f;
    options.repeat = 2;
    const auto freqsOf = [](const NotePattern::Result& r) {
        std::vector<float> f;
        for (const ClipNote& n : r.notes) f.push_back(n.freqs.at(0));
        return f;
    };
    const float c = *NotePattern::Frequency("C4"), e = *NotePattern::Frequency("E4"),
                g = *NotePattern::Frequency("G4");
    // The chord fills two steps, 0.5 s, so an arpeggio step of 0.125 s gives four notes: the
    // pitches sorted upwards, then the lowest again.
    const auto up = NotePattern::Parse("G4+C4+E4 - .", options);
    EXPECT_EQ(freqsOf(up), (std::vector<float>{c, e, g, c, c, e, g, c}));
    EXPECT_FLOAT_EQ(up.notes[4].start, 0.75f) << "the second time round starts after three steps";
    options.arpMode = ArpMode::UpDown;
    options.repeat = 1;
    options.step = 0.125f;
    // Six steps of 0.125 s give six notes; the walk turns at the top without sounding that note
    // twice.
    EXPECT_EQ(freqsOf(NotePattern::Parse("C4+E4+G4 - - - - -", options)),
              (std::vector<float>{c, e, g, e, c, e}));
}

}  // namespace

#pragma once
// Turns a written note sequence into ClipNotes. One token per step, separated by spaces:
//   C4  F#5  Bb3     a note (letter, optional # or b, octave; A4 = 440 Hz, equal temperament)
//   C4+E4+G4         a chord
//   x  X             a hit at the layer's own pitch (drums); X is accented, x softer
//   -                holds the previous note one more step
//   .                a rest
//   |                ignored (bar lines, for the reader)
// With an arpeggio step, each chord is played as its notes in turn at that step for as long as
// it is held, instead of all together.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ClipRecipe.h"

enum class ArpMode : int32_t { Up = 0, Down = 1, UpDown = 2 };

class NotePattern {
public:
    struct Options {
        float step = 0.25f;     // seconds per token, > 0
        float legato = 1.f;     // share of its steps a note is held, (0, 1]
        int repeat = 1;         // the whole sequence is played this many times
        float hitFreq = 440.f;  // Hz of x / X
        float transpose = 0.f;  // semitones added to every note
        float arpStep = 0.f;    // seconds per arpeggio note; 0: chords play together
        ArpMode arpMode = ArpMode::Up;
    };
    struct Result {
        std::vector<ClipNote> notes;
        float length = 0.f;  // seconds the sequence takes, repeats included
        std::string error;   // the first token that could not be read; empty when all were
    };

    static Result Parse(std::string_view pattern, const Options& options);
    // Hz of a note name ("A4" -> 440); absent when it is not one.
    static std::optional<float> Frequency(std::string_view name);
};

#pragma once
// Reads a ClipRecipe from designer JSON, checking every value (see JsonReader for how problems
// are reported). A recipe:
//   {"duration": 0.12, "peak": 0.7, "loop": false, "seed": 7, "sampleRate": 44100,
//    "echo": {"delay": 0.25, "feedback": 0.3, "mix": 0.2},
//    "layers": [{"wave": "square", "freq": [900, 1400], "gain": 1, "start": 0, "length": 0.05,
//                "duty": 0.5, "envelope": {"attack": 0.002, "decay": 0.03, "sustain": 0.2, "release": 0.04},
//                "vibrato": {"rate": 6, "depth": 0.3}, "drive": 0,
//                "filter": {"type": "lowpass", "cutoff": [4000, 800], "q": 0.7},
//                "formants": {"freqs": [800, 1150, 2900], "q": 8, "shift": 1.2},
//                "notes": "C5 E5 G5 - | . x", "step": 0.125, "legato": 0.9, "repeat": 2, "transpose": 0,
//                "arpeggio": {"step": 0.0625, "mode": "up"}, "bend": {"semitones": 12, "time": 0.05}}]}
// Only "duration" and "layers" are required; "freq" and "cutoff" take a number or a list of
// points. Wave names: sine, square, saw, triangle, noise; filters: lowpass, highpass, bandpass;
// arpeggio modes: up, down, updown. Notes are written as NotePattern describes.
#include <string>

#include "engine/assets/JsonReader.h"
#include "engine/audio/ClipRecipe.h"

class ClipRecipeReader {
public:
    static constexpr double kMaxDuration = 120.0;  // seconds of a clip, and of any time inside it
    static constexpr size_t kMaxLayers = 16;
    // Samples a clip may cost to make (its buffer and every voice over its length): about one
    // second of rendering; the shipped music costs about a quarter of it.
    static constexpr double kMaxRenderSamples = 32e6;

    // `reader` stands on the recipe's object; `name` becomes the recipe's (and clip's) name.
    static ClipRecipe Read(const std::string& name, JsonReader& reader);
    // Samples rendering `recipe` costs, as bounded by kMaxRenderSamples.
    static double RenderCost(const ClipRecipe& recipe);

private:
    static ClipLayer ReadLayer(JsonReader& reader);
    static void ReadNotes(JsonReader& reader, ClipLayer& layer);
};

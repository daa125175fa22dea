#pragma once
// How a procedural clip is made: layers of oscillators (one held tone with a pitch sweep, or a
// sequence of notes), each shaped by an envelope and an optional filter, summed into one mono
// clip. Plain data, written by designers in JSON (ClipRecipeReader) or by code; ClipSynth
// renders it, the same samples on every run for the same recipe. Times are seconds from the
// start of the clip, frequencies Hz, pitch offsets semitones.
#include <cstdint>
#include <string>
#include <vector>

enum class Waveform : int32_t { Sine = 0, Square = 1, Saw = 2, Triangle = 3, Noise = 4 };
enum class FilterKind : int32_t { None = 0, LowPass = 1, HighPass = 2, BandPass = 3 };

// Attack rises linearly; decay and release fall on a quadratic curve, which sounds snappier
// than a straight line for the same time.
struct Envelope {
    float attack = 0.005f;  // seconds from silence to full
    float decay = 0.f;      // seconds from full to the sustain level
    float sustain = 1.f;    // [0, 1], held until the note is let go
    float release = 0.02f;  // seconds from the level at let-go to silence

    bool operator==(const Envelope&) const = default;
};

// One note of a sequence; a chord is several frequencies starting together.
struct ClipNote {
    float start = 0.f;   // seconds from the layer's start
    float length = 0.f;  // seconds held before the release
    std::vector<float> freqs;
    float velocity = 1.f;  // [0, 1]

    bool operator==(const ClipNote&) const = default;
};

struct ClipLayer {
    Waveform wave = Waveform::Sine;
    float gain = 1.f;
    float start = 0.f;    // seconds into the clip
    float length = -1.f;  // seconds held before the release; < 0: until the clip's end less the release
    // The held tone's pitch: one value, or points spread evenly over the held time and joined
    // on an exponential curve (a sweep). Noise: 0 is white noise, above 0 the rate at which a
    // new random value is held (a coarse, pitched crackle).
    std::vector<float> freq{440.f};
    float duty = 0.5f;         // square: share of each period spent high, (0, 1)
    float vibratoRate = 0.f;   // Hz
    float vibratoDepth = 0.f;  // semitones either side
    Envelope envelope;
    FilterKind filter = FilterKind::None;
    std::vector<float> cutoff{1000.f};  // Hz, points over the held time like freq
    float resonance = 0.707f;           // filter Q
    // A vowel: parallel band-pass peaks (Hz) applied after the filter; empty for none.
    std::vector<float> formants;
    float formantQ = 8.f;
    float formantShift = 1.f;  // the peaks are this many times higher by the end of the held time
    float drive = 0.f;         // soft saturation, 0 = clean; 2..6 crunches
    // A sequence: when not empty the layer plays these notes instead of the held tone; each
    // note has the layer's envelope, filter and formants of its own.
    std::vector<ClipNote> notes;
    float bendSemitones = 0.f;  // each note starts this far off its pitch...
    float bendTime = 0.f;       // ...and glides onto it within these seconds (drums, blips)

    bool operator==(const ClipLayer&) const = default;
};

// A feedback echo over the whole mix; off while mix is 0.
struct ClipEcho {
    float delay = 0.25f;    // seconds
    float feedback = 0.3f;  // [0, 0.95]
    float mix = 0.f;        // [0, 1]

    bool operator==(const ClipEcho&) const = default;
};

struct ClipRecipe {
    std::string name;            // the clip's name in the library
    float duration = 0.5f;       // seconds
    int32_t sampleRate = 44100;  // samples per second
    uint32_t seed = 0;           // noise seed; 0 derives one from the name
    float peak = 0.8f;           // the clip is scaled so its loudest sample is this, (0, 1]
    // Made to loop: sound running past the end (releases, echoes) wraps round to the start,
    // so the loop has no seam. A clip that does not loop is cut at its end with a short fade.
    bool loop = false;
    ClipEcho echo;
    std::vector<ClipLayer> layers;

    bool operator==(const ClipRecipe&) const = default;
};

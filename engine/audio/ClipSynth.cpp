/*
 * Renders a recipe into samples by adding every voice into one float buffer and then treating the
 * mix as a whole. RenderSamples drives it: each layer gets its own noise generator and is split
 * into voices, and RenderVoice runs each voice through oscillator, filter, formants, drive and
 * envelope. The order after that matters: echo, folding the tail back for loops, DC removal, fades
 * for clips that do not loop, and scaling to the peak last. Levels are free to pass 1 until that
 * final step. Voices of a layer share its generator, so the order they are rendered in is part of
 * the result for noise.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Sections: small generators (noise, curves, envelope, filter, oscillator) · one voice · the
// whole clip (layers, echo, loop fold, clean-up).

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr int kControlBlock = 16;  // samples between updates of pitch, cutoff and formants

// --- small generators ------------------------------------------------------------------------

// xorshift32: tiny, fast and the same everywhere, which is all noise needs.
struct Noise {
    uint32_t state;
    // Xorshift maps zero to zero for ever, so a zero seed is replaced.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {  // [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits fit a float exactly, so the largest value is just under 1 and is never
        // rounded up to it.
        return static_cast<float>(state >> 8) * (2.f / 16777216.f) - 1.f;
    }
};

// Mixes the clip's seed with a layer's index, so that layers of one clip get different noise and a
// change in how much noise one layer draws leaves the others alone. Never returns 0.
uint32_t Mix32(uint32_t a, uint32_t b) {
    uint32_t h = a ^ (b + 0x9E3779B9u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return h ? h : 1u;
}

// Points spread evenly over `span` seconds; exponential between two positive points (pitch and
// cutoff are heard on a log scale), straight otherwise.
float CurveAt(const std::vector<float>& points, float t, float span) {
    if (points.empty()) return 0.f;
    if (points.size() == 1 || span <= 0.f) return points.front();
    // Position counted in segments. Clamping makes times past the span, such as the release, stay
    // on the last point.
    const float u = std::clamp(t / span, 0.f, 1.f) * static_cast<float>(points.size() - 1);
    // At the very end u equals size - 1, which has no point after it; taking the last segment with
    // f = 1 gives the final point.
    const size_t i = std::min(static_cast<size_t>(u), points.size() - 2);
    const float f = u - static_cast<float>(i);
    const float a = points[i], b = points[i + 1];
    // Halfway from 900 to 1400 Hz this gives about 1122 Hz, the middle by ear, where a straight
    // line would give 1150. A zero or negative point has no logarithm and takes the straight line.
    if (a > 0.f && b > 0.f) return a * std::pow(b / a, f);
    return a + (b - a) * f;
}

// The level while the note is held, t seconds after its start. With attack 0.002, decay 0.03 and
// sustain 0.2, at t = 0.017 the decay is half done: x is 0.5 and the level 0.2 + 0.8 x 0.25 = 0.4.
float HeldLevel(const Envelope& e, float t) {
    if (e.attack > 0.f && t < e.attack) return t / e.attack;
    t -= std::max(e.attack, 0.f);
    if (e.decay > 0.f && t < e.decay) {
        const float x = 1.f - t / e.decay;
        return e.sustain + (1.f - e.sustain) * x * x;
    }
    return e.sustain;
}

float EnvelopeAt(const Envelope& e, float t, float gate) {
    if (t < gate) return HeldLevel(e, t);
    if (e.release <= 0.f) return 0.f;
    const float x = (t - gate) / e.release;
    if (x >= 1.f) return 0.f;
    // The release starts from the level reached at let-go, not from the sustain level, so a note
    // shorter than its attack does not jump. With attack 0.1 and gate 0.05 it falls from 0.5, and
    // is at 0.125 halfway through the release.
    return HeldLevel(e, gate) * (1.f - x) * (1.f - x);
}

// Topology-preserving state-variable filter: stays stable while its cutoff sweeps.
struct Svf {
    float ic1 = 0.f, ic2 = 0.f, a1 = 0.f, a2 = 0.f, a3 = 0.f, k = 1.f;
    // Changes only the coefficients. The integrator states ic1 and ic2 carry on, which is what
    // lets the cutoff move in the middle of a note without restarting the filter.
    void Set(float cutoff, float q, float sampleRate) {
        // The tangent below runs to infinity at half the sample rate, so the cutoff stops short of
        // it: at 8000 Hz no higher than 3600 Hz.
        const float fc = std::clamp(cutoff, 10.f, 0.45f * sampleRate);
        const float g = std::tan(std::numbers::pi_v<float> * fc / sampleRate);
        k = 1.f / std::max(q, 0.1f);
        a1 = 1.f / (1.f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns low-pass, band-pass (unity at the peak) and high-pass outputs in one step.
    void Process(float x, float& low, float& band, float& high) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        // Trapezoidal integrator update: each state is reflected about the new output, ready for
        // the next sample.
        ic1 = 2.f * v1 - ic1;
        ic2 = 2.f * v2 - ic2;
        low = v2;
        band = k * v1;
        high = x - k * v1 - v2;
    }
};

// Band-limits the jumps of square and saw waves (polynomial step correction).
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

// Makes one sample per call and then moves the phase on. The noise is a reference to the layer's
// generator, which must outlive the oscillator.
struct Oscillator {
    Waveform wave;
    float duty;
    Noise& noise;
    float phase = 0.f;  // [0, 1)
    float held = 0.f;   // sample-and-hold noise

    float Next(float freq, float sampleRate) {
        // Capped at half a period per sample, so a single subtraction is enough to bring the phase
        // back below 1.
        const float dt = std::clamp(freq / sampleRate, 0.f, 0.5f);
        float v = 0.f;
        switch (wave) {
            case Waveform::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Waveform::Square: {
                const float d = std::clamp(duty, 0.02f, 0.98f);
                v = phase < d ? 1.f : -1.f;
                v += PolyBlep(phase, dt);
                // Phase since the falling edge, wrapped into [0, 1): with duty 0.25 and phase 0.1
                // it is 0.85.
                float falling = phase - d;
                if (falling < 0.f) falling += 1.f;
                v -= PolyBlep(falling, dt);
                // The average of a pulse is 2d - 1. At duty 0.25 that is -0.5, so the wave then
                // swings between 1.5 and -0.5.
                v -= 2.f * d - 1.f;  // a pulse that is not square carries DC
                break;
            }
            case Waveform::Saw:
                // The saw jumps down at the wrap, so the correction is subtracted.
                v = 2.f * phase - 1.f - PolyBlep(phase, dt);
                break;
            case Waveform::Triangle:
                v = 1.f - 4.f * std::abs(phase - 0.5f);
                break;
            case Waveform::Noise:
                if (freq <= 0.f) return noise.Next();
                // A new value is drawn on the sample whose step completes a period; a held value
                // of 0 stands for nothing drawn yet. At 4410 Hz and a rate of 44100 each value
                // lasts about ten samples.
                if (phase + dt >= 1.f || held == 0.f) held = noise.Next();
                v = held;
                break;
        }
        phase += dt;
        if (phase >= 1.f) phase -= 1.f;
        return v;
    }
};

// --- one voice ---------------------------------------------------------------------------------

struct Voice {
    float start = 0.f;  // seconds into the clip
    float gate = 0.f;   // seconds held
    // The release comes after this, so a voice sounds for longer than its gate.
    std::vector<float> freq;
    float velocity = 1.f;
};

// Adds one voice to the buffer without clearing what is there. Oscillator, filter and formant
// states are local, so each voice starts fresh and overlapping notes do not disturb one another.
void RenderVoice(std::vector<float>& out, const ClipLayer& layer, const Voice& voice, Noise& noise,
                 float sampleRate) {
    const int64_t first = static_cast<int64_t>(std::lround(voice.start * sampleRate));
    const float lengthSeconds = voice.gate + std::max(layer.envelope.release, 0.f);
    const int64_t count = static_cast<int64_t>(std::ceil(lengthSeconds * sampleRate));
    // The buffer already includes the tail when the clip loops, so a release can run on there;
    // otherwise it is cut at the clip's end.
    const int64_t end = std::min(first + count, static_cast<int64_t>(out.size()));
    if (first >= end) return;

    Oscillator osc{layer.wave, layer.duty, noise};
    Svf filter;
    std::vector<Svf> formants(layer.formants.size());
    const bool bend = layer.bendTime > 0.f && layer.bendSemitones != 0.f;
    const bool vibrato = layer.vibratoRate > 0.f && layer.vibratoDepth != 0.f;
    const float drive = layer.drive > 0.f ? layer.drive : 0.f;
    // Scales the curve so that an input of 1 still gives 1. With drive 2 an input of 0.5 comes out
    // near 0.79: quiet parts gain and peaks do not.
    const float driveNorm = drive > 0.f ? 1.f / std::tanh(drive) : 1.f;
    const float gain = layer.gain * voice.velocity;
    float freq = 0.f;

    for (int64_t n = std::max<int64_t>(first, 0); n < end; ++n) {
        const int64_t i = n - first;
        const float t = static_cast<float>(i) / sampleRate;
        // The second test makes sure pitch and filters are set before the first sample, even if a
        // voice beginning before the clip is entered in the middle of a block.
        if (i % kControlBlock == 0 || n == std::max<int64_t>(first, 0)) {
            freq = CurveAt(voice.freq, t, voice.gate);
            // The offset shrinks in a straight line in semitones. A bend of 12 starts at twice the
            // pitch and is 6 semitones up, about 1.41 times, at half of bendTime.
            if (bend && t < layer.bendTime)
                freq *= std::exp2(layer.bendSemitones * (1.f - t / layer.bendTime) / 12.f);
            if (vibrato)
                freq *= std::exp2(layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t) / 12.f);
            if (layer.filter != FilterKind::None)
                filter.Set(CurveAt(layer.cutoff, t, voice.gate), layer.resonance, sampleRate);
            if (!formants.empty()) {
                const float progress = voice.gate > 0.f ? std::clamp(t / voice.gate, 0.f, 1.f) : 1.f;
                // Peaks move by equal ratios in equal times: a shift of 1.2 is about 1.095 halfway
                // through the gate.
                const float shift = std::pow(std::max(layer.formantShift, 0.01f), progress);
                for (size_t f = 0; f < formants.size(); ++f)
                    formants[f].Set(layer.formants[f] * shift, layer.formantQ, sampleRate);
            }
        }
        float v = osc.Next(freq, sampleRate);
        if (layer.filter != FilterKind::None) {
            float low, band, high;
            filter.Process(v, low, band, high);
            v = layer.filter == FilterKind::LowPass    ? low
                : layer.filter == FilterKind::HighPass ? high
                                                       : band;
        }
        if (!formants.empty()) {
            // Higher formants are quieter in a voice.
            float sum = 0.f;
            // The formants run in parallel on the same input. The weights are 1, 0.67, 0.5 and so
            // on down the list, so the order of the peaks matters.
            for (size_t f = 0; f < formants.size(); ++f) {
                float low, band, high;
                formants[f].Process(v, low, band, high);
                sum += band / (1.f + 0.5f * static_cast<float>(f));
            }
            v = sum;
        }
        if (drive > 0.f) v = std::tanh(drive * v) * driveNorm;
        // The envelope comes after the drive, so the amount of saturation stays the same while the
        // note fades.
        out[static_cast<size_t>(n)] += v * EnvelopeAt(layer.envelope, t, voice.gate) * gain;
    }
}

// Splits a layer into voices: one for a held tone, or one for each frequency of each note. Chord
// notes are not turned down, so a chord is louder than a single note.
void RenderLayer(std::vector<float>& out, const ClipLayer& layer, float duration, Noise& noise,
                 float sampleRate) {
    if (layer.notes.empty()) {
        Voice voice;
        voice.start = layer.start;
        // An open-ended tone leaves room for its release: in a 0.5 s clip with start 0.1 and
        // release 0.02 the gate is 0.38, and the sound ends with the clip.
        voice.gate = layer.length >= 0.f
                         ? layer.length
                         : std::max(0.f, duration - layer.start - std::max(layer.envelope.release, 0.f));
        voice.freq = layer.freq;
        RenderVoice(out, layer, voice, noise, sampleRate);
        return;
    }
    for (const ClipNote& note : layer.notes) {
        for (float hz : note.freqs) {
            Voice voice;
            voice.start = layer.start + note.start;
            voice.gate = note.length;
            voice.freq = {hz};
            voice.velocity = note.velocity;
            RenderVoice(out, layer, voice, noise, sampleRate);
        }
    }
}

// --- the whole clip --------------------------------------------------------------------------

void ApplyEcho(std::vector<float>& samples, const ClipEcho& echo, float sampleRate) {
    const auto delay = static_cast<size_t>(std::lround(echo.delay * sampleRate));
    // A delay as long as the buffer would put even the first repeat past its end.
    if (echo.mix <= 0.f || delay == 0 || delay >= samples.size()) return;
    const float feedback = std::clamp(echo.feedback, 0.f, 0.95f);
    std::vector<float> line(samples.size(), 0.f);
    // The line is filled completely before anything is mixed in, because it must read the dry
    // samples. With feedback 0.3 and mix 0.2 a click of 1 returns as 0.2, 0.06, 0.018.
    for (size_t n = delay; n < samples.size(); ++n) line[n] = samples[n - delay] + feedback * line[n - delay];
    for (size_t n = 0; n < samples.size(); ++n) samples[n] += echo.mix * line[n];
}

// Seconds that sound may run on past the clip's end: the longest release, and the echo until
// it has died down to about -40 dB.
float TailSeconds(const ClipRecipe& recipe) {
    float tail = 0.f;
    for (const ClipLayer& layer : recipe.layers) tail = std::max(tail, std::max(layer.envelope.release, 0.f));
    if (recipe.echo.mix > 0.f && recipe.echo.delay > 0.f) {
        const float feedback = std::clamp(recipe.echo.feedback, 0.01f, 0.95f);
        const float repeats = std::ceil(std::log(0.01f) / std::log(feedback));
        // With feedback 0.5 and delay 0.25 that is 7 repeats plus the first echo, 2 seconds.
        // ClipRecipeReader::RenderCost does the same sum and must stay in step.
        tail += recipe.echo.delay * (repeats + 1.f);
    }
    return tail;
}

// A one-pole high-pass filter that overwrites the samples as it goes, so x1 keeps the unfiltered
// previous input.
void RemoveDc(std::vector<float>& samples, float sampleRate, bool loop) {
    const float r = 1.f - kTwoPi * 20.f / sampleRate;  // ~20 Hz corner
    float x1 = 0.f, y1 = 0.f;
    if (loop) {
        // Warm the filter on the loop's end, which is what comes before its start.
        const size_t warm = std::min(samples.size(), static_cast<size_t>(sampleRate));
        for (size_t n = samples.size() - warm; n < samples.size(); ++n) {
            y1 = samples[n] - x1 + r * y1;
            x1 = samples[n];
        }
    }
    for (float& s : samples) {
        const float y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = y;
    }
}

}  // namespace

// Never returns 0. A recipe without a seed changes its noise when it is renamed.
uint32_t ClipSynth::SeedOf(const ClipRecipe& recipe) {
    if (recipe.seed != 0) return recipe.seed;
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : recipe.name) hash = (hash ^ c) * 16777619u;
    return hash ? hash : 1u;
}

std::vector<float> ClipSynth::RenderSamples(const ClipRecipe& recipe) {
    const float sampleRate = static_cast<float>(std::max(recipe.sampleRate, 1000));
    // At least one sample, because the fold below takes indices modulo this length.
    const auto length =
        static_cast<size_t>(std::max<long>(std::lround(std::max(recipe.duration, 0.f) * sampleRate), 1));
    const size_t tail = recipe.loop ? static_cast<size_t>(std::ceil(TailSeconds(recipe) * sampleRate)) : 0;
    std::vector<float> samples(length + tail, 0.f);

    const uint32_t seed = SeedOf(recipe);
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        Noise noise(Mix32(seed, static_cast<uint32_t>(i)));
        RenderLayer(samples, recipe.layers[i], recipe.duration, noise, sampleRate);
    }
    // The echo runs before the fold, so repeats past the clip's end land in the tail and wrap
    // round with the releases.
    ApplyEcho(samples, recipe.echo, sampleRate);

    if (recipe.loop) {
        // The modulo lets a tail longer than the clip wrap several times: with length 100, sample
        // 250 is added to sample 50.
        for (size_t n = length; n < samples.size(); ++n) samples[n % length] += samples[n];
        samples.resize(length);
    }
    RemoveDc(samples, sampleRate, recipe.loop);
    if (!recipe.loop) {
        // A quarter of the length at most, so the two fades cannot overlap in a tiny clip. They
        // come after DC removal, which could otherwise move the ends away from zero.
        const size_t fadeIn = std::min(length / 4, static_cast<size_t>(0.001f * sampleRate));
        const size_t fadeOut = std::min(length / 4, static_cast<size_t>(0.005f * sampleRate));
        for (size_t n = 0; n < fadeIn; ++n) samples[n] *= static_cast<float>(n) / static_cast<float>(fadeIn);
        for (size_t n = 0; n < fadeOut; ++n)
            samples[length - 1 - n] *= static_cast<float>(n) / static_cast<float>(fadeOut);
    }

    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // A silent clip stays silent instead of being divided by zero.
    if (peak > 1e-9f) {
        const float scale = std::clamp(recipe.peak, 0.01f, 1.f) / peak;
        for (float& s : samples) s = std::clamp(s * scale, -1.f, 1.f);
    }
    return samples;
}

// The rate has the same floor of 1000 as in RenderSamples; if the two differed, the clip would
// play at the wrong speed.
AudioClipPtr ClipSynth::Render(const ClipRecipe& recipe) {
    return std::make_shared<const AudioClip>(recipe.name, std::max(recipe.sampleRate, 1000), 1,
                                             RenderSamples(recipe));
}

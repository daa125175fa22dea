/*
 * Turns a line of note text into timed notes with frequencies. Parse works in two passes: the
 * first reads the tokens into entries counted in whole steps, the second turns steps into seconds,
 * once per repeat, and spreads chords into arpeggios. Two passes are needed because a later hold
 * can still lengthen an earlier note. Unknown names do not stop it: the first bad token is
 * returned as the error beside the notes that were understood.
 */
#include "engine/audio/NotePattern.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Splits at whitespace. The pieces point into the text, so they must not outlive it.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const size_t begin = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > begin) tokens.push_back(text.substr(begin, i - begin));
    }
    return tokens;
}

// The order an arpeggio walks a chord's notes in: up, down, or up then back down without
// repeating the top and bottom notes.
std::vector<float> ArpOrder(std::vector<float> freqs, ArpMode mode) {
    std::sort(freqs.begin(), freqs.end());
    if (mode == ArpMode::Down) std::reverse(freqs.begin(), freqs.end());
    // C E G becomes C E G E, so cycling through it plays each end once per turn. Two notes already
    // go up and down by themselves.
    if (mode == ArpMode::UpDown && freqs.size() > 2)
        for (size_t i = freqs.size() - 2; i >= 1; --i) {
            const float again = freqs[i];
            freqs.push_back(again);
        }
    return freqs;
}

}  // namespace

// Reads a letter in either case, an optional # or lower-case b, and an octave of one digit that
// may be negative; anything else gives no value. The longest form is four characters, such as
// F#-1.
std::optional<float> NotePattern::Frequency(std::string_view name) {
    if (name.size() < 2 || name.size() > 4) return std::nullopt;
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitoneOfLetter[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= name.size()) return std::nullopt;
    bool negative = false;
    if (name[i] == '-') {
        negative = true;
        ++i;
    }
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    const int octave = (name[i] - '0') * (negative ? -1 : 1);
    // MIDI numbering, where A4 is 5 x 12 + 9 = 69, or 440 Hz. Bb3 is 4 x 12 + 10 = 58, about 233
    // Hz. Cb4 goes below its octave to 59, the same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

NotePattern::Result NotePattern::Parse(std::string_view pattern, const Options& options) {
    Result result;
    const float step = std::max(options.step, 1e-4f);
    const float legato = std::clamp(options.legato, 0.01f, 1.f);
    const float shift = std::pow(2.f, options.transpose / 12.f);

    // First pass: one entry per sounding token, with how many steps it is held.
    struct Written {
        int firstStep = 0;
        int steps = 1;
        std::vector<float> freqs;
        float velocity = 1.f;
    };
    std::vector<Written> written;
    // Every token but a bar line takes one step. "C5 E5 G5 - | . x" is six steps: G5 is held for
    // two and the hit falls on step 5.
    int stepCount = 0;
    bool holding = false;  // a '-' extends the last entry only while no rest came between
    for (std::string_view token : Tokens(pattern)) {
        if (token == "|") continue;
        if (token == ".") {
            holding = false;
        } else if (token == "-") {
            // A hold after a rest, or at the very start, lengthens nothing but still takes its
            // step.
            if (holding) written.back().steps += 1;
        } else if (token == "x" || token == "X") {
            // Hits are not transposed. A capital X is the accented one.
            written.push_back({stepCount, 1, {options.hitFreq}, token == "X" ? 1.f : 0.6f});
            holding = true;
        } else {
            Written note{stepCount, 1, {}, 0.85f};
            size_t begin = 0;
            // Going as far as begin == size makes a trailing plus, as in "C4+", yield an empty
            // name, which is reported as an error.
            while (begin <= token.size()) {
                const size_t plus = std::min(token.find('+', begin), token.size());
                const std::string_view name = token.substr(begin, plus - begin);
                if (auto hz = Frequency(name)) {
                    note.freqs.push_back(*hz * shift);
                } else if (result.error.empty()) {
                    result.error = std::string(token);
                }
                begin = plus + 1;
            }
            if (!note.freqs.empty()) {
                written.push_back(std::move(note));
                holding = true;
            } else {
                // A token with no readable note acts as a rest, so the notes after it keep their
                // places.
                holding = false;
            }
        }
        ++stepCount;
    }

    const float sequenceLength = static_cast<float>(stepCount) * step;
    const int repeat = std::max(options.repeat, 1);
    result.length = sequenceLength * static_cast<float>(repeat);
    for (int r = 0; r < repeat; ++r) {
        const float offset = sequenceLength * static_cast<float>(r);
        for (const Written& w : written) {
            // Starts are multiplied out from the step number rather than added up, so rounding
            // errors do not build up over a long sequence.
            const float start = offset + static_cast<float>(w.firstStep) * step;
            const float held = static_cast<float>(w.steps) * step;
            if (options.arpStep > 0.f && w.freqs.size() > 1) {
                const std::vector<float> order = ArpOrder(w.freqs, options.arpMode);
                // The small addition keeps a ratio that rounds to just under a whole number from
                // losing a note. A chord held 0.25 s with an arpeggio step of 0.0625 gives 4
                // notes, so C E G plays C E G C. An arpeggio step longer than the chord still
                // plays one.
                const int count = std::max(1, static_cast<int>(std::floor(held / options.arpStep + 1e-4f)));
                for (int i = 0; i < count; ++i)
                    result.notes.push_back({start + static_cast<float>(i) * options.arpStep,
                                            options.arpStep * legato,
                                            {order[static_cast<size_t>(i) % order.size()]},
                                            w.velocity});
            } else {
                // A chord stays one note with several frequencies; legato shortens how long it is
                // held, not when the next one starts.
                result.notes.push_back({start, held * legato, w.freqs, w.velocity});
            }
        }
    }
    return result;
}

/*
 * Turns the JSON of a designer's recipe into a ClipRecipe, collecting problems on the JsonReader
 * instead of stopping at the first one found here. Read fills the clip-wide values, ReadLayer
 * builds each layer, and ReadNotes hands a layer's note text to NotePattern and keeps the notes it
 * returns. Optional values fall back to the defaults of a freshly made recipe, layer or options
 * struct, so those structs are where defaults are changed. RenderCost runs last, on the filled
 * recipe, because clip length, echo, layers and notes together decide how much work a clip is.
 */
#include "engine/audio/ClipRecipeReader.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/NotePattern.h"

namespace {

// A table of words and their values. The tables below are at namespace scope, where an
// initializer_list's backing array lives as long as the list itself, so they can be passed by
// reference at any time.
template <class E>
using Choices = std::initializer_list<std::pair<std::string_view, E>>;

const Choices<Waveform> kWaves = {{"sine", Waveform::Sine},
                                  {"square", Waveform::Square},
                                  {"saw", Waveform::Saw},
                                  {"triangle", Waveform::Triangle},
                                  {"noise", Waveform::Noise}};
// There is no word for FilterKind::None: a layer gets it by leaving the filter out.
const Choices<FilterKind> kFilters = {
    {"lowpass", FilterKind::LowPass}, {"highpass", FilterKind::HighPass}, {"bandpass", FilterKind::BandPass}};
const Choices<ArpMode> kArpModes = {
    {"up", ArpMode::Up}, {"down", ArpMode::Down}, {"updown", ArpMode::UpDown}};

// One of a few lower-case words; a wrong one is reported with the words it could have been.
template <class E>
E Choice(JsonReader& reader, std::string_view name, const Choices<E>& choices,
         std::optional<E> fallback = {}) {
    // With a fallback the member is optional. Without one, a missing member still goes through
    // reader.String below.
    if (fallback && !reader.Has(name)) return *fallback;
    const std::string word = reader.String(name);
    std::string list;
    for (const auto& [text, value] : choices) {
        if (text == word) return value;
        list += (list.empty() ? "" : ", ") + std::string(text);
    }
    // Only a string that matched no word is reported here; a missing or non-string member adds no
    // error at this point.
    if (reader.Has(name) && reader.Member(name).Json().is_string())
        reader.AddError(
            name, "expected one of " + list + ", got " + JsonReader::Describe(reader.Member(name).Json()));
    // An enum must come back even after an error, so reading can go on and find further problems.
    // Without a fallback it is the first entry of the table, for example Sine for a wrong wave
    // name.
    return fallback.value_or(choices.begin()->second);
}

// A number or a list of points; absent gives the fallback.
std::vector<float> PointsOr(JsonReader& reader, std::string_view name, std::vector<float> fallback,
                            ValueRange range) {
    // The fallback must not be empty, since callers rely on getting at least one point back.
    if (!reader.Has(name)) return fallback;
    if (reader.Member(name).Json().is_array()) {
        std::vector<float> points = reader.FloatList(name, range);
        if (points.empty()) reader.AddError(name, "expected at least one value");
        // An empty list has been reported, yet the fallback is returned so that code taking the
        // first point, as ReadNotes does, still has one.
        return points.empty() ? fallback : points;
    }
    return {reader.Float(name, range)};
}

}  // namespace

ClipRecipe ClipRecipeReader::Read(const std::string& name, JsonReader& reader) {
    reader.WarnUnknownMembers({"duration", "sampleRate", "seed", "peak", "loop", "echo", "layers"});
    ClipRecipe recipe;
    recipe.name = name;
    recipe.duration = reader.Float("duration", ValueRange{0.0, kMaxDuration, true});
    recipe.sampleRate = reader.IntOr("sampleRate", recipe.sampleRate, ValueRange::Between(8000, 96000));
    // Leaving the seed out gives 0, which ClipSynth::SeedOf replaces with a hash of the name.
    recipe.seed = static_cast<uint32_t>(reader.IntOr("seed", 0, ValueRange::AtLeast(0)));
    recipe.peak = reader.FloatOr("peak", recipe.peak, ValueRange{0.0, 1.0, true});
    recipe.loop = reader.BoolOr("loop", recipe.loop);
    reader.OptionalObject("echo", [&](JsonReader& echo) {
        echo.WarnUnknownMembers({"delay", "feedback", "mix"});
        recipe.echo.delay = echo.FloatOr("delay", recipe.echo.delay, ValueRange{0.0, 4.0, true});
        recipe.echo.feedback = echo.FloatOr("feedback", recipe.echo.feedback, ValueRange::Between(0, 0.95));
        recipe.echo.mix = echo.FloatOr("mix", recipe.echo.mix, ValueRange::Unit());
    });
    reader.Objects("layers", [&](JsonReader& layer) { recipe.layers.push_back(ReadLayer(layer)); });
    // The two checks on the number of layers apply only when the member really is an array, so a
    // missing or mistyped one is not also described as having no layers.
    const bool layerList = reader.Has("layers") && reader.Member("layers").Json().is_array();
    if (layerList && reader.Member("layers").Json().empty())
        reader.AddError("layers", "expected at least one layer, got none");
    // The limit is tested after the layers have been read, so problems inside the surplus layers
    // are reported too.
    if (layerList && recipe.layers.size() > kMaxLayers)
        reader.AddError("layers", "expected at most " + std::to_string(kMaxLayers) + " layers, got " +
                                      std::to_string(recipe.layers.size()));
    // The limits on single values are not enough: 16 layers of long chords can each be within
    // range and still add up to far too much work.
    if (const double cost = RenderCost(recipe); cost > kMaxRenderSamples)
        reader.AddError("this clip is too costly to make: its layers and notes come to " +
                        ValueRange::FormatNumber(std::round(cost)) + " samples, at most " +
                        ValueRange::FormatNumber(kMaxRenderSamples) +
                        " (shorten it, lower its sample rate, or use fewer layers, notes or echo)");
    return recipe;
}

// Estimates the work in samples and leans high: it ignores where a voice starts, and counts an
// open-ended layer as held for the whole clip. With the default envelope, a 0.5 s clip of one held
// layer at 44100 Hz that does not loop costs 22050 for the buffer plus 0.52 x 44100 = 22932 for
// the voice, 44982 in all. The tail follows the same formula as TailSeconds in ClipSynth.cpp, so
// change the two together.
double ClipRecipeReader::RenderCost(const ClipRecipe& recipe) {
    // As the synthesiser works: a buffer for the clip and what runs on past it (releases, and the
    // echo until it dies down, when the clip loops), and every voice over its held time and release.
    const double rate = recipe.sampleRate;
    double release = 0.0;
    for (const ClipLayer& layer : recipe.layers) release = std::max<double>(release, layer.envelope.release);
    double tail = release;
    if (recipe.echo.mix > 0.f && recipe.echo.delay > 0.f) {
        // The clamp keeps the logarithm finite and away from log(1) = 0, which would divide by
        // zero. A feedback of 0.3 gives 3.8 repeats, rounded up to 4, plus one for the first echo:
        // 5 delays.
        const double feedback = std::clamp<double>(recipe.echo.feedback, 0.01, 0.95);
        tail += recipe.echo.delay * (std::ceil(std::log(0.01) / std::log(feedback)) + 1.0);
    }
    const double span = recipe.duration + tail;
    double cost = (recipe.duration + (recipe.loop ? tail : 0.0)) * rate;
    for (const ClipLayer& layer : recipe.layers) {
        // A negative length means the layer holds until the clip's end.
        const double held = layer.length >= 0.f ? layer.length : recipe.duration;
        // No voice is charged for more than the clip and its tail, because RenderVoice stops at
        // the end of the buffer.
        if (layer.notes.empty()) cost += std::min(span, held + layer.envelope.release) * rate;
        // A chord is rendered as one voice per frequency, so a three-note chord costs three times
        // as much as a single note.
        for (const ClipNote& note : layer.notes)
            cost += std::min(span, double{note.length} + layer.envelope.release) * rate *
                    static_cast<double>(note.freqs.size());
    }
    return cost;
}

// Reads one layer. Two orders matter: the wave comes before freq, whose default depends on it, and
// the notes come last because hits take their pitch from freq.
ClipLayer ClipRecipeReader::ReadLayer(JsonReader& reader) {
    reader.WarnUnknownMembers({"wave", "gain", "start", "length", "freq", "duty", "vibrato", "envelope",
                               "filter", "formants", "drive", "notes", "step", "legato", "repeat",
                               "transpose", "arpeggio", "bend"});
    ClipLayer layer;
    layer.wave = Choice(reader, "wave", kWaves);
    layer.gain = reader.FloatOr("gain", layer.gain, ValueRange::AtLeast(0));
    // Within the longest clip: a layer reaching further would only render silence past its end.
    layer.start = reader.FloatOr("start", layer.start, ValueRange::Between(0, kMaxDuration));
    // The default of -1 lies outside the range a designer may write, so holding until the clip's
    // end is asked for by leaving length out.
    layer.length = reader.FloatOr("length", layer.length, ValueRange::Between(0, kMaxDuration));
    // Noise reads 0 as white noise, so that is its default.
    layer.freq = PointsOr(reader, "freq", {layer.wave == Waveform::Noise ? 0.f : 440.f},
                          ValueRange::Between(0, 20000));
    layer.duty = reader.FloatOr("duty", layer.duty, ValueRange::Between(0.02, 0.98));
    layer.drive = reader.FloatOr("drive", layer.drive, ValueRange::Between(0, 20));
    reader.OptionalObject("vibrato", [&](JsonReader& vibrato) {
        vibrato.WarnUnknownMembers({"rate", "depth"});
        layer.vibratoRate = vibrato.Float("rate", ValueRange::Between(0, 40));
        layer.vibratoDepth = vibrato.Float("depth", ValueRange::Between(0, 24));
    });
    reader.OptionalObject("envelope", [&](JsonReader& env) {
        env.WarnUnknownMembers({"attack", "decay", "sustain", "release"});
        Envelope& e = layer.envelope;
        e.attack = env.FloatOr("attack", e.attack, ValueRange::Between(0, 60));
        e.decay = env.FloatOr("decay", e.decay, ValueRange::Between(0, 60));
        e.sustain = env.FloatOr("sustain", e.sustain, ValueRange::Unit());
        e.release = env.FloatOr("release", e.release, ValueRange::Between(0, 60));
    });
    reader.OptionalObject("filter", [&](JsonReader& filter) {
        filter.WarnUnknownMembers({"type", "cutoff", "q"});
        layer.filter = Choice(filter, "type", kFilters);
        layer.cutoff = PointsOr(filter, "cutoff", layer.cutoff, ValueRange::Between(10, 20000));
        layer.resonance = filter.FloatOr("q", layer.resonance, ValueRange::Between(0.1, 40));
    });
    reader.OptionalObject("formants", [&](JsonReader& formants) {
        formants.WarnUnknownMembers({"freqs", "q", "shift"});
        layer.formants = formants.FloatList("freqs", ValueRange::Between(50, 12000));
        layer.formantQ = formants.FloatOr("q", layer.formantQ, ValueRange::Between(0.5, 40));
        layer.formantShift = formants.FloatOr("shift", layer.formantShift, ValueRange::Between(0.1, 10));
    });
    reader.OptionalObject("bend", [&](JsonReader& bend) {
        bend.WarnUnknownMembers({"semitones", "time"});
        layer.bendSemitones = bend.Float("semitones", ValueRange::Between(-48, 48));
        layer.bendTime = bend.Float("time", ValueRange{0.0, kMaxDuration, true});
    });
    ReadNotes(reader, layer);
    return layer;
}

// Fills layer.notes from the note text. The notes stay empty when there is none, which is what
// makes the synthesiser play the held tone instead.
void ClipRecipeReader::ReadNotes(JsonReader& reader, ClipLayer& layer) {
    const bool sequenceMember = reader.Has("step") || reader.Has("legato") || reader.Has("repeat") ||
                                reader.Has("transpose") || reader.Has("arpeggio");
    if (!reader.Has("notes")) {
        // Without notes these members have no effect, so the layer is kept and the designer is
        // only warned.
        if (sequenceMember)
            reader.AddWarning("step, legato, repeat, transpose and arpeggio only apply with \"notes\"");
        return;
    }
    NotePattern::Options options;
    const std::string notes = reader.String("notes", TextRule::NonEmpty);
    options.step = reader.Float("step", ValueRange{0.0, 10.0, true});
    options.legato = reader.FloatOr("legato", options.legato, ValueRange{0.0, 1.0, true});
    options.repeat = reader.IntOr("repeat", options.repeat, ValueRange::Between(1, 1000));
    options.transpose = reader.FloatOr("transpose", options.transpose, ValueRange::Between(-48, 48));
    // Only the first point counts: with freq [900, 1400] each hit sounds at 900 Hz. In a noise
    // layer without freq it is 0, so hits are white noise.
    options.hitFreq = layer.freq.front();
    reader.OptionalObject("arpeggio", [&](JsonReader& arp) {
        arp.WarnUnknownMembers({"step", "mode"});
        options.arpStep = arp.Float("step", ValueRange{0.0, 10.0, true});
        // The optional is spelled out because the compiler cannot deduce E from a plain ArpMode
        // passed where an optional is expected.
        options.arpMode = Choice(arp, "mode", kArpModes, std::optional<ArpMode>(ArpMode::Up));
    });
    NotePattern::Result parsed = NotePattern::Parse(notes, options);
    if (!parsed.error.empty())
        reader.AddError("notes",
                        "unknown note \"" + parsed.error +
                            "\" (write C4, F#5, Bb3, chords C4+E4+G4, x for a hit, - to hold, . to rest)");
    // The notes that could be parsed are kept even after an error, so the cost check in Read still
    // has them to count.
    layer.notes = std::move(parsed.notes);
}

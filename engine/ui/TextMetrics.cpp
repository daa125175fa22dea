/*
 * Answers questions about text width and line height from one shared state. That state holds an
 * installed measuring function or none, and with none a guess from the character count answers.
 */
#include "engine/ui/TextMetrics.h"

namespace {
struct State {
    TextMetrics::WidthFunction width;
    float lineHeightEm = 1.2f;
    int generation = 0;
};
State& Current() {
    static State state;
    return state;
}
}  // namespace

size_t TextMetrics::CodePoints(std::string_view utf8) {
    size_t n = 0;
    // UTF-8 continuation bytes look like 10xxxxxx, so skipping them counts characters: the two
    // bytes C3 A9 count as 1.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

float TextMetrics::EstimateWidth(std::string_view utf8, float fontSize, bool bold) {
    return static_cast<float>(CodePoints(utf8)) * fontSize * (bold ? 0.6f : 0.55f);
}

float TextMetrics::Width(std::string_view utf8, float fontSize, bool bold) {
    const State& s = Current();
    return s.width ? s.width(utf8, fontSize, bold) : EstimateWidth(utf8, fontSize, bold);
}

float TextMetrics::LineHeight(float fontSize) { return fontSize * Current().lineHeightEm; }

void TextMetrics::SetMeasurer(WidthFunction width, float lineHeightEm) {
    State& s = Current();
    s.width = std::move(width);
    // Tests the stored function, because the parameter has been moved from.
    s.lineHeightEm = s.width ? lineHeightEm : 1.2f;
    ++s.generation;
}

int TextMetrics::generation() { return Current().generation; }

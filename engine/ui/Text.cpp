/*
 * Turns a label's string into placed lines. The string is parsed into visible text and style
 * spans, LayoutAt breaks that text into lines measured by RunWidth, and layout() picks the font
 * size and gives each line its box in the rectangle. Parsing and layout are both done on demand
 * and cached behind their own valid flags. Positions are byte offsets into the visible text, not
 * into the source string.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/TextMetrics.h"

// Sections: content · line breaking · placement

namespace {
// UTF-8 bytes after the first of a code point have the form 10xxxxxx. In the pair C3 A9, A9 & C0
// gives 80, so a break may not fall before it.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// --- content -----------------------------------------------------------------------------

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _parsedValid = false;
    _layoutValid = false;
}

void Text::SetRichText(bool v) {
    if (v == _richText) return;
    _richText = v;
    _parsedValid = false;
    _layoutValid = false;
}

// No cache is reset here because both sizes are part of the layout key. The order matters: the
// minimum is raised to at least 1 first, then the maximum to at least the minimum, so (0, -5)
// becomes 1 and 1.
void Text::SetBestFitRange(int minSize, int maxSize) {
    _minSize = std::max(1, minSize);
    _maxSize = std::max(_minSize, maxSize);
}

const RichText::Parsed& Text::parsed() const {
    if (!_parsedValid) {
        _parsed = _richText ? RichText::Parse(_text) : RichText::Plain(_text);
        _parsedValid = true;
    }
    return _parsed;
}

std::vector<RichText::Span> Text::SpansOf(const Line& line) const {
    std::vector<RichText::Span> out;
    for (const RichText::Span& s : parsed().spans) {
        const size_t b = std::max(s.begin, line.begin), e = std::min(s.end, line.end);
        if (b >= e) continue;
        RichText::Span cut = s;
        cut.begin = b - line.begin;
        cut.end = e - line.begin;
        out.push_back(cut);
    }
    return out;
}

float Text::RunWidth(size_t begin, size_t end, float fontSize) const {
    const RichText::Parsed& p = parsed();
    float w = 0.f;
    for (const RichText::Span& s : p.spans) {
        const size_t b = std::max(s.begin, begin), e = std::min(s.end, end);
        if (b >= e) continue;
        // A span's own size scales with the size being tried, so proportions hold during best fit:
        // a span of 30 in a label of 20 measures at 15 when the label is tried at 10.
        const float size = s.size > 0.f ? s.size * fontSize / static_cast<float>(_fontSize) : fontSize;
        w += TextMetrics::Width(std::string_view(p.visible).substr(b, e - b), size, _bold || s.bold);
    }
    return w;
}

// --- line breaking -------------------------------------------------------------------------

Text::Layout Text::LayoutAt(float fontSize, float maxWidth) const {
    const std::string& v = parsed().visible;
    Layout out;
    out.fontSize = fontSize;
    out.lineHeight = TextMetrics::LineHeight(fontSize) * _lineSpacing;
    auto push = [&](size_t b, size_t e) {
        while (e > b && v[e - 1] == ' ') --e;  // trailing spaces do not count towards the width
        // The box stays empty here; layout() fills it in once the size is settled.
        out.lines.push_back({b, e, RunWidth(b, e, fontSize), {}});
    };
    size_t paragraph = 0;
    // The <= lets a text ending in a newline produce a last empty line: for "a\n" the second round
    // starts at 2, which equals the size. Empty text gives no lines at all.
    while (!v.empty() && paragraph <= v.size()) {
        size_t stop = v.find('\n', paragraph);
        if (stop == std::string::npos) stop = v.size();
        size_t lineStart = paragraph;
        if (!_wrap) {
            push(lineStart, stop);
        } else {
            size_t lineEnd = lineStart;  // end of the last word that fitted
            size_t cursor = lineStart;
            while (cursor < stop) {
                size_t wordEnd = v.find(' ', cursor);
                if (wordEnd == std::string::npos || wordEnd > stop) wordEnd = stop;
                // lineEnd == lineStart means the line holds no word yet. The first word is
                // therefore let in even when too wide, and is split below.
                if (RunWidth(lineStart, wordEnd, fontSize) <= maxWidth || lineEnd == lineStart) {
                    if (lineEnd == lineStart && RunWidth(lineStart, wordEnd, fontSize) > maxWidth) {
                        // A single word wider than the line breaks between code points.
                        size_t cut = lineStart;
                        for (size_t i = lineStart + 1; i <= wordEnd; ++i) {
                            if (i < wordEnd && IsContinuation(static_cast<unsigned char>(v[i]))) continue;
                            if (RunWidth(lineStart, i, fontSize) > maxWidth) break;
                            cut = i;
                        }
                        // Without at least one code point per line, the cut would stay at
                        // lineStart and the loop would never advance.
                        if (cut == lineStart) {  // not even one code point fits: take one anyway
                            cut = lineStart + 1;
                            while (cut < wordEnd && IsContinuation(static_cast<unsigned char>(v[cut]))) ++cut;
                        }
                        // When the one code point taken is the whole word there is nothing left to
                        // split, and it is accepted like a word that fits.
                        if (cut < wordEnd) {
                            push(lineStart, cut);
                            lineStart = lineEnd = cursor = cut;
                            continue;
                        }
                    }
                    lineEnd = wordEnd;
                    cursor = wordEnd;
                    while (cursor < stop && v[cursor] == ' ') ++cursor;
                } else {
                    // The line closes after the last word that fitted. The cursor already stands
                    // past the spaces, so the next line starts at the word that did not fit, which
                    // is then tried again as a first word.
                    push(lineStart, lineEnd);
                    lineStart = lineEnd = cursor;
                }
            }
            push(lineStart, std::max(lineEnd, lineStart));
        }
        paragraph = stop + 1;
    }
    for (const Line& l : out.lines) out.size.x = std::max(out.size.x, l.width);
    out.size.y = out.lineHeight * static_cast<float>(out.lines.size());
    return out;
}

// --- placement -----------------------------------------------------------------------------

const Text::Layout& Text::layout() const {
    const Rect r = rectTransform()->rect();
    // The key holds the rectangle's size and the settings the layout depends on, so a change in
    // one of them is noticed here. The text and the rich text flag are not in it, which is why
    // their setters clear _layoutValid.
    const LayoutKey key{r.width,  r.height, _fontSize, _minSize,   _maxSize,    TextMetrics::generation(),
                        _bestFit, _wrap,    _bold,     _alignment, _lineSpacing};
    if (_layoutValid && key == _layoutKey) return _layout;
    parsed();
    if (_bestFit) {
        // The smallest size is the fallback and is kept even if it overflows. The search runs
        // downwards and stops at the first size that fits, so a range of 10 to 14 tries 14, 13, 12
        // and 11, each with a full line breaking pass.
        _layout = LayoutAt(static_cast<float>(_minSize), r.width);
        for (int size = _maxSize; size > _minSize; --size) {
            Layout candidate = LayoutAt(static_cast<float>(size), r.width);
            if (candidate.size.x <= r.width && candidate.size.y <= r.height) {
                _layout = std::move(candidate);
                break;
            }
        }
    } else {
        _layout = LayoutAt(static_cast<float>(_fontSize), r.width);
    }
    // y grows upwards. With yMax 50, height 100, text height 40 and a factor of 0.5, top is 50 -
    // 60 * 0.5 = 20; at a line height of 20 the first box then starts at y = 0 and the second at
    // -20.
    const float top = r.yMax() - (r.height - _layout.size.y) * VerticalAlignmentFromTop(_alignment);
    for (size_t i = 0; i < _layout.lines.size(); ++i) {
        Line& l = _layout.lines[i];
        l.box = {r.xMin() + (r.width - l.width) * HorizontalAlignment(_alignment),
                 top - _layout.lineHeight * static_cast<float>(i + 1), l.width, _layout.lineHeight};
    }
    _layoutKey = key;
    _layoutValid = true;
    return _layout;
}

// The widest paragraph at the label's own size, ignoring wrapping and best fit. Unlike in
// LayoutAt, trailing spaces count here.
float Text::preferredWidth() const {
    parsed();
    float w = 0.f;
    const std::string& v = _parsed.visible;
    size_t b = 0;
    while (b <= v.size()) {
        size_t e = v.find('\n', b);
        if (e == std::string::npos) e = v.size();
        w = std::max(w, RunWidth(b, e, static_cast<float>(_fontSize)));
        b = e + 1;
    }
    return w;
}

float Text::preferredHeight() const {
    if (!_bestFit) return layout().size.y;  // the cached layout is at the label's own size
    const Rect r = rectTransform()->rect();
    // With best fit the cached layout has the size chosen for the current rectangle, so the height
    // is measured afresh at the label's own size. This result is not cached, and each call breaks
    // the lines again.
    return LayoutAt(static_cast<float>(_fontSize), r.width).size.y;
}

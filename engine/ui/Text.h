#pragma once
// A text label. With rich text on (the default) its string may carry colour, bold, italic and
// size tags (see RichText); the visible text and its spans are parsed once per change. The
// label lays itself out in its rectangle (word wrap, alignment, best fit) with TextMetrics and
// hands the renderer lines of spans.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

class Text final : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text);
    // The text as shown: tags stripped when rich text is on.
    const std::string& visibleText() const { return parsed().visible; }
    const RichText::Parsed& parsed() const;

    int fontSize() const { return _fontSize; }  // canvas units
    void SetFontSize(int size) { _fontSize = size < 1 ? 1 : size; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool bold() const { return _bold; }
    void SetBold(bool v) { _bold = v; }
    bool italic() const { return _italic; }
    void SetItalic(bool v) { _italic = v; }
    bool richText() const { return _richText; }
    void SetRichText(bool v);
    // Wrap at word boundaries to the rectangle's width (a longer word breaks anywhere);
    // otherwise a line runs past the rectangle.
    bool wrap() const { return _wrap; }
    void SetWrap(bool v) { _wrap = v; }
    float lineSpacing() const { return _lineSpacing; }  // multiple of the font's line height
    void SetLineSpacing(float v) { _lineSpacing = v; }
    // Best fit: the largest size in [minSize, maxSize] at which the text fits its rectangle
    // (the minimum when none does).
    bool bestFit() const { return _bestFit; }
    void SetBestFit(bool v) { _bestFit = v; }
    int minSize() const { return _minSize; }
    int maxSize() const { return _maxSize; }
    void SetBestFitRange(int minSize, int maxSize);

    struct Line {
        size_t begin = 0, end = 0;  // byte range of visibleText()
        float width = 0.f;
        Rect box;  // local units; the line's full height, `width` wide
    };
    struct Layout {
        float fontSize = 0.f;  // after best fit
        float lineHeight = 0.f;
        std::vector<Line> lines;
        Vec2 size{0.f};  // of the text block
    };
    // The layout in the current rectangle (cached until something changes).
    const Layout& layout() const;
    // The spans of one line, cut to it and rebased to its start.
    std::vector<RichText::Span> SpansOf(const Line& line) const;

    // Sizes a layout row asks of the label: one unwrapped line's width, and the wrapped height
    // at the current width.
    float preferredWidth() const;
    float preferredHeight() const;

private:
    Layout LayoutAt(float fontSize, float maxWidth) const;
    float RunWidth(size_t begin, size_t end, float fontSize) const;

    std::string _text;
    int _fontSize = 40;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _bold = false;
    bool _italic = false;
    bool _richText = true;
    bool _wrap = true;
    float _lineSpacing = 1.f;
    bool _bestFit = false;
    int _minSize = 10;
    int _maxSize = 40;

    mutable RichText::Parsed _parsed;
    mutable bool _parsedValid = false;
    struct LayoutKey {
        float width = -1.f, height = -1.f;
        int fontSize = 0, minSize = 0, maxSize = 0, metrics = -1;
        bool bestFit = false, wrap = false, bold = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0.f;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable LayoutKey _layoutKey;
    mutable bool _layoutValid = false;
    mutable Layout _layout;
};

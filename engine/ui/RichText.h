#pragma once
// Rich-text markup of UI labels: <color=#RRGGBB>…</color> (also #RRGGBBAA, #RGB and the common
// colour names), <b>…</b>, <i>…</i> and <size=N>…</size>, nested. Parsing strips the tags and
// gives style spans over the visible text. Markup that is not a well-formed tag stays visible
// as typed, as does a closing tag with nothing open to close; a tag left open runs to the end.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class RichText {
public:
    struct Span {
        size_t begin = 0;  // byte offsets into the visible text, [begin, end)
        size_t end = 0;
        std::optional<Color> color;  // absent: the label's own colour
        bool bold = false;
        bool italic = false;
        float size = 0.f;  // 0: the label's own size
    };

    struct Parsed {
        std::string visible;      // the text without its tags
        std::vector<Span> spans;  // cover `visible` in order, without gaps; empty for empty text
    };

    static Parsed Parse(std::string_view markup);
    // The text without any markup parsing (a label with rich text switched off).
    static Parsed Plain(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name ("red", "white"...).
    static std::optional<Color> ParseColor(std::string_view value);
};

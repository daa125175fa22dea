/*
 * Turns markup into plain text plus style spans in a single pass from left to right. Parse cuts
 * the input at each '<' and offers the text up to the next '>' to ApplyTag, which changes the
 * current style or refuses. Text goes to the Builder with the style in force at that point. Each
 * open tag stores the style from before it, so closing a tag restores a snapshot instead of
 * undoing one property.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstdint>

namespace {

struct Style {
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
    float size = 0.f;
    bool operator==(const Style& o) const {
        return color == o.color && bold == o.bold && italic == o.italic && size == o.size;
    }
};

enum class TagKind { Color, Bold, Italic, Size };

struct OpenTag {
    TagKind kind;
    Style before;  // the style to return to when this tag closes
};

// Returns -1 for a character that is no hex digit; ParseColor checks for that before it uses any
// value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Changes ASCII letters only, so other bytes, such as those of UTF-8 text, pass through as they
// are.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Strips one pair of matching quotes around a tag value.
std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote character from matching itself as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

class Builder {
public:
    void Append(std::string_view text, const Style& style) {
        if (text.empty()) return;
        const size_t begin = _out.visible.size();
        _out.visible.append(text);
        // Neighbouring pieces of equal style share one span. In "a<b></b>b" the empty bold part
        // adds nothing, and the two letters become one span [0, 2). The same joins a literal '<'
        // to the text around it.
        if (!_out.spans.empty() && _out.spans.back().end == begin && _last == style) {
            _out.spans.back().end = _out.visible.size();
            return;
        }
        _out.spans.push_back({begin, _out.visible.size(), style.color, style.bold, style.italic, style.size});
        _last = style;
    }
    RichText::Parsed Take() { return std::move(_out); }

private:
    RichText::Parsed _out;
    Style _last;
};

// Applies a tag to the style; false when it is not a tag this markup knows.
bool ApplyTag(std::string_view body, Style& style, std::vector<OpenTag>& open) {
    if (!body.empty() && body.front() == '/') {
        const std::string name = Lower(body.substr(1));
        TagKind kind;
        if (name == "color")
            kind = TagKind::Color;
        else if (name == "b")
            kind = TagKind::Bold;
        else if (name == "i")
            kind = TagKind::Italic;
        else if (name == "size")
            kind = TagKind::Size;
        else
            return false;
        // Closes the innermost open tag of that kind; the tags opened inside it close with it.
        for (size_t i = open.size(); i-- > 0;) {
            // In "<b><i>x</b>" the closing tag skips the italic entry, restores the style from
            // before the bold one and drops both. A later "</i>" then finds nothing open and stays
            // visible.
            if (open[i].kind != kind) continue;
            style = open[i].before;
            open.resize(i);
            return true;
        }
        return false;
    }
    const size_t eq = body.find('=');
    const std::string name = Lower(body.substr(0, eq));
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view() : Unquote(body.substr(eq + 1));
    const Style before = style;
    // Bold and italic take no value, so "<b=1>" is refused and shown as typed.
    if (name == "b" && eq == std::string_view::npos) {
        style.bold = true;
        open.push_back({TagKind::Bold, before});
    } else if (name == "i" && eq == std::string_view::npos) {
        style.italic = true;
        open.push_back({TagKind::Italic, before});
    } else if (name == "color" && eq != std::string_view::npos) {
        auto c = RichText::ParseColor(value);
        // Refusing before anything is changed matters: the caller prints the tag as text, and the
        // style must stay as it was.
        if (!c) return false;
        style.color = c;
        open.push_back({TagKind::Color, before});
    } else if (name == "size" && eq != std::string_view::npos) {
        float size = 0.f;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number has to use up the whole value, so "12px" is refused. Writing the test as
        // !(size > 0) turns away NaN along with zero and negative sizes.
        if (ec != std::errc() || end != value.data() + value.size() || !(size > 0.f)) return false;
        style.size = size;
        open.push_back({TagKind::Size, before});
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        const bool shortForm = hex.size() <= 4;
        const size_t channels = shortForm ? hex.size() : hex.size() / 2;
        // Alpha starts at 1, so the forms with three channels come out opaque.
        float rgba[4] = {1.f, 1.f, 1.f, 1.f};
        for (size_t i = 0; i < channels; ++i) {
            // Times 17 repeats a short digit: f gives 15 * 17 = 255 and 8 gives 136, the same as
            // 88 in the long form.
            const int v =
                shortForm ? HexDigit(hex[i]) * 17 : HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
            rgba[i] = static_cast<float>(v) / 255.f;
        }
        return Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static constexpr Named kNames[] = {
        {"black", 0x000000},  {"white", 0xffffff},   {"red", 0xff0000},    {"green", 0x008000},
        {"lime", 0x00ff00},   {"blue", 0x0000ff},    {"yellow", 0xffff00}, {"orange", 0xffa500},
        {"cyan", 0x00ffff},   {"magenta", 0xff00ff}, {"grey", 0x808080},   {"gray", 0x808080},
        {"purple", 0x800080}, {"brown", 0xa52a2a},
    };
    // Names match in any letter case, but have to match whole.
    const std::string lower = Lower(value);
    for (const Named& n : kNames)
        if (lower == n.name) return Colors::FromHex(n.rgb);
    return std::nullopt;
}

RichText::Parsed RichText::Parse(std::string_view markup) {
    Builder out;
    Style style;
    std::vector<OpenTag> open;
    size_t i = 0;
    while (i < markup.size()) {
        const size_t lt = markup.find('<', i);
        if (lt == std::string_view::npos) {
            out.Append(markup.substr(i), style);
            break;
        }
        out.Append(markup.substr(i, lt - i), style);
        const size_t gt = markup.find('>', lt + 1);
        // A '<' that starts another '<' before closing is plain text up to that point.
        const size_t nextLt = markup.find('<', lt + 1);
        // The missing '>' is tested first because the tag's length is computed from gt. In "1 < 2
        // <b>x</b>" the first '<' meets another one before any '>', so it is text and the bold tag
        // still works.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt) ||
            !ApplyTag(markup.substr(lt + 1, gt - lt - 1), style, open)) {
            // Only the '<' itself is emitted; scanning resumes right after it, and what follows is
            // added as ordinary text.
            out.Append(markup.substr(lt, 1), style);
            i = lt + 1;
            continue;
        }
        i = gt + 1;
    }
    return out.Take();
}

RichText::Parsed RichText::Plain(std::string_view text) {
    RichText::Parsed out;
    out.visible = std::string(text);
    // One span covers everything; empty text gets none, as with Parse.
    if (!text.empty()) out.spans.push_back({0, text.size(), std::nullopt, false, false, 0.f});
    return out;
}

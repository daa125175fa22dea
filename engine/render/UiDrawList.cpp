/*
 * Collects the 2D draw commands of a frame in the order they are issued. The drawing methods build
 * on Add, which stamps each command with the clip in force, and then fill in the fields of their
 * kind. Main() hands out one shared list and empties it when the frame number changes, so callers
 * within a frame append to the same commands. Text is cut into coloured spans when it is added,
 * while FilledRect and SpriteUv work out geometry from a finished command.
 */
#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <optional>

#include "engine/core/EngineScoped.h"
#include "engine/core/Time.h"

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseTagColour(std::string_view value) {
    // Quotes are optional, so <color="red"> reads as <color=red>. The size test keeps a lone quote
    // from counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        value.remove_prefix(1);
        // Besides fixing the format, this makes the length even, so value[i + 1] below stays in
        // range.
        if (value.size() != 6 && value.size() != 8) return std::nullopt;
        // Alpha starts at 1, so six digits give an opaque colour. Each pair becomes a fraction of
        // 255: "80" is 128, about 0.502.
        float channels[4] = {1.f, 1.f, 1.f, 1.f};
        for (size_t i = 0; i < value.size(); i += 2) {
            const int hi = Hex(value[i]), lo = Hex(value[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    struct Named {
        std::string_view name;
        uint32_t rgb;
    };
    static constexpr Named kNames[] = {{"red", 0xff0000},    {"green", 0x008000}, {"blue", 0x0000ff},
                                       {"white", 0xffffff},  {"black", 0x000000}, {"yellow", 0xffff00},
                                       {"orange", 0xffa500}, {"cyan", 0x00ffff},  {"magenta", 0xff00ff},
                                       {"grey", 0x808080},   {"gray", 0x808080},  {"lime", 0x00ff00}};
    // Names match exactly, in lower case; "Red" finds nothing and its tag stays visible in the
    // text.
    for (const Named& n : kNames)
        if (n.name == value) return Colors::FromHex(n.rgb);
    return std::nullopt;
}
}  // namespace

UiDrawList& UiDrawList::Main() {
    static UiDrawList list;
    // The static makes the registration happen once, on the first call. The reset also puts _frame
    // back to -1.
    static const bool scoped = EngineScoped::ResetAtEngineEnd([] { list = UiDrawList{}; });
    (void)scoped;
    if (list._frame != Time::frameCount()) {
        list.Clear();
        list._frame = Time::frameCount();
    }
    return list;
}

void UiDrawList::Clear() {
    _commands.clear();
    // Dropping the clips as well keeps a PushClip without its PopClip from cutting into the next
    // frame.
    _clips.clear();
}

// The reference points into the vector and may dangle after the next Add, so callers finish their
// command before adding another.
UiDrawCommand& UiDrawList::Add(UiDrawCommand::Kind kind, const UiRect& rect, const Color& colour) {
    UiDrawCommand& c = _commands.emplace_back();
    c.kind = kind;
    c.rect = rect;
    c.colour = colour;
    if (!_clips.empty()) {
        c.clipped = true;
        c.clip = _clips.back();
    }
    return c;
}

void UiDrawList::Rect(const UiRect& rect, const Color& colour) {
    Add(UiDrawCommand::Kind::Rect, rect, colour);
}

void UiDrawList::RoundedRect(const UiRect& rect, float radius, const Color& colour) {
    Add(UiDrawCommand::Kind::RoundedRect, rect, colour).cornerRadius = std::max(0.f, radius);
}

void UiDrawList::Polygon(std::vector<Vec2> outline, const Color& colour) {
    // Fewer than three corners enclose no area, and front() below needs at least one.
    if (outline.size() < 3) return;
    Vec2 lo = outline.front(), hi = outline.front();
    for (const Vec2& p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Add(UiDrawCommand::Kind::Polygon, UiRect::MinMax(lo, hi), colour).outline = std::move(outline);
}

void UiDrawList::Image(const UiRect& rect, const Color& colour, FillMethod method, float fillAmount,
                       int origin, bool clockwise, float cornerRadius, std::string_view sprite) {
    UiDrawCommand& c = Add(UiDrawCommand::Kind::Image, rect, colour);
    c.fillMethod = method;
    c.fillAmount = Mathf::Clamp01(fillAmount);
    c.fillOrigin = origin;
    c.fillClockwise = clockwise;
    c.cornerRadius = std::max(0.f, cornerRadius);
    c.sprite = sprite;
}

// The fill shrinks towards its origin: a rect 200 wide at 0.25 with origin 1 gives a strip 50 wide
// starting at x + 150. A radial fill returns the whole rect.
UiRect UiDrawCommand::FilledRect() const {
    const UiRect& r = rect;
    if (fillMethod == FillMethod::Vertical) {
        const float h = r.height * fillAmount;
        return UiRect{r.x, fillOrigin == 0 ? r.y : r.y + r.height - h, r.width, h};
    }
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * fillAmount;
        return UiRect{fillOrigin == 0 ? r.x : r.x + r.width - w, r.y, w, r.height};
    }
    return r;
}

// Measured against the full rect, not the filled part: 50 pixels into a rect 200 wide gives u =
// 0.25 at any fill amount. Points outside the rect give values outside [0, 1].
Vec2 UiDrawCommand::SpriteUv(Vec2 point) const {
    // An empty rect draws nothing; any finite answer will do.
    const float u = rect.width > 0.f ? (point.x - rect.x) / rect.width : 0.f;
    const float v = rect.height > 0.f ? (point.y - rect.y) / rect.height : 0.f;
    return Vec2(u, v);
}

void UiDrawList::Text(const UiRect& rect, std::string_view text, float fontSize, const Color& colour,
                      TextAlign align, bool wrap, bool richText) {
    UiDrawCommand& c = Add(UiDrawCommand::Kind::Text, rect, colour);
    // Plain text always makes one span, even when empty; tagged text that is empty makes none.
    c.spans =
        richText ? ParseColorTags(text, colour) : std::vector<TextSpan>{TextSpan{std::string(text), colour}};
    c.fontSize = fontSize;
    c.align = align;
    c.wrap = wrap;
}

void UiDrawList::PushClip(const UiRect& rect) {
    _clips.push_back(_clips.empty() ? rect : _clips.back().Intersect(rect));
}

void UiDrawList::PopClip() {
    // An extra PopClip does nothing. Commands already added keep their own copy of the clip.
    if (!_clips.empty()) _clips.pop_back();
}

// Walks the text once with a stack of colours whose bottom entry, `base`, is never popped, so
// there is always a current colour.
std::vector<TextSpan> UiDrawList::ParseColorTags(std::string_view text, const Color& base) {
    std::vector<TextSpan> spans;
    std::vector<Color> stack{base};
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        // Neighbouring runs of one colour are joined: "a<color=red></color>b" gives the single
        // span "ab".
        if (!spans.empty() && spans.back().colour == stack.back()) {
            spans.back().text += run;
        } else {
            spans.push_back(TextSpan{run, stack.back()});
        }
        run.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag.starts_with("color=")) {
                    if (auto colour = ParseTagColour(tag.substr(6))) {
                        // The text gathered so far belongs to the old colour, so it must be
                        // flushed before the stack changes; the closing tag needs the same order.
                        flush();
                        stack.push_back(*colour);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color" && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unrecognised '<' is copied as one character and the scan goes on right behind it, so
        // in "a < b <color=red>" the real tag is still found. A closing tag with nothing open ends
        // up here too.
        run += text[i++];
    }
    // Emits the last run, which keeps its colour even if its tag was never closed.
    flush();
    return spans;
}

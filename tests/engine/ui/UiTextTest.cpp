/*
 * Follows text from markup to laid-out lines: tags become spans, colours are parsed, labels wrap
 * at words and best fit picks a font size. Runs flattens a parse result into simple records that
 * can be compared whole, and checks on the way that the spans cover the visible text. The label
 * tests count on an estimated glyph width of 0.55 times the font size, so their box sizes are
 * chosen around that figure. The last test covers image fills: clamping, the filled rect and the
 * arc.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextMetrics.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
// A parsed span in comparable form. The defaulted equality lets whole vectors be compared, and the
// stream operator below makes a mismatch readable.
struct TextRun {
    std::string text;
    std::string colour;  // "#RRGGBBAA" or "" for the label's own
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

std::string Hex(const Color& c) {
    // Exactly enough room for "#", eight hex digits and the terminating zero.
    char buf[10];
    // Rounding instead of truncating keeps a byte intact on its way through float, so 0x80 comes
    // back as 80 and not 7F. Channels must lie within 0 to 1 to fit two digits.
    auto b = [](float v) { return static_cast<unsigned>(std::lround(v * 255.f)); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.x), b(c.y), b(c.z), b(c.w));
    return buf;
}

std::vector<TextRun> Runs(std::string_view markup) {
    const RichText::Parsed p = RichText::Parse(markup);
    std::vector<TextRun> out;
    // The end of the previous span. Each span must begin here, and after the last one it must
    // equal the visible length.
    size_t at = 0;
    for (const auto& s : p.spans) {
        EXPECT_EQ(s.begin, at) << "spans cover the text without gaps";
        at = s.end;
        out.push_back({p.visible.substr(s.begin, s.end - s.begin), s.color ? Hex(*s.color) : "", s.bold});
    }
    EXPECT_EQ(at, p.visible.size());
    return out;
}

// It sits in the same namespace as TextRun because the test library finds it by argument-dependent
// lookup.
std::ostream& operator<<(std::ostream& os, const TextRun& r) {
    return os << "{'" << r.text << "' " << r.colour << (r.bold ? " bold" : "") << "}";
}
}  // namespace

TEST(UiRichTextTest, ColourTagsBecomeSpans) {
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    };
    // Colours nest: in the red and blue case "c" is red again once the inner tag closes. A colour
    // written without alpha gets FF, and empty markup gives no runs rather than one empty run.
    const Case cases[] = {
        {"<color=#FF0000>Hunter</color>", {{"Hunter", "#FF0000FF"}}},
        {"You are <color=#00FF00>Sofa</color>!", {{"You are ", ""}, {"Sofa", "#00FF00FF"}, {"!", ""}}},
        {"<color=#00ff0080>half</color>", {{"half", "#00FF0080"}}},
        {"<color=red>a<color=#0000FF>b</color>c</color>d",
         {{"a", "#FF0000FF"}, {"b", "#0000FFFF"}, {"c", "#FF0000FF"}, {"d", ""}}},
        {"<b>Level</b> <color=#FFFFFF><b>5</b></color>",
         {{"Level", "", true}, {" ", ""}, {"5", "#FFFFFFFF", true}}},
        {"<color=#FF0000>open to the end", {{"open to the end", "#FF0000FF"}}},
        // Markup that is not a tag shows as typed.
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", ""}}},
        {"a < b > c", {{"a < b > c", ""}}},
        {"stray </color> close", {{"stray </color> close", ""}}},
        {"<<b>x</b>", {{"<", ""}, {"x", "", true}}},
        {"<unknown>", {{"<unknown>", ""}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Runs(c.markup), c.runs) << c.markup;
}

TEST(UiRichTextTest, ColourValues) {
    // Each short digit is doubled, so ABC means AABBCC. Names match whatever their case.
    EXPECT_EQ(RichText::ParseColor("#ABC"), Colors::FromHex(0xAABBCC));
    EXPECT_EQ(RichText::ParseColor("YELLOW"), Colors::FromHex(0xFFFF00));
    EXPECT_FALSE(RichText::ParseColor("#12345"));
    EXPECT_FALSE(RichText::ParseColor("#"));
    EXPECT_FALSE(RichText::ParseColor("teal-ish"));
}

class UiTextTest : public UiFixture {};

TEST_F(UiTextTest, LabelShowsItsTextWithoutTagsAndWrapsAtWords) {
    Text* label = UiFactory::CreateText("Role", root(), "<color=#FF0000>Hunter</color>", 40);
    EXPECT_EQ(label->visibleText(), "Hunter");
    label->SetRichText(false);
    EXPECT_EQ(label->visibleText(), "<color=#FF0000>Hunter</color>");

    // The estimate gives 22 units per code point at size 40: 10 fit in 230.
    label->SetRichText(true);
    label->SetText("Win 2 more times to unlock");
    label->rectTransform()->SetSizeDelta({230, 400});
    std::vector<std::string> lines;
    // Line ranges index the visible text, not the markup. The space at a break belongs to neither
    // line.
    for (const auto& line : label->layout().lines)
        lines.push_back(label->visibleText().substr(line.begin, line.end - line.begin));
    EXPECT_EQ(lines, (std::vector<std::string>{"Win 2 more", "times to", "unlock"}));
    // 15 letters at 10 to a line make one line of 10 and one of 5.
    label->SetText("Unbreakableword");
    EXPECT_EQ(label->layout().lines.size(), 2u) << "a word longer than the line breaks inside";
}

TEST_F(UiTextTest, BestFitShrinksUntilTheTextFits) {
    Text* label = UiFactory::CreateText("Title", root(), "Next map unlocked!");  // 18 code points
    // Without wrapping the title must fit on one line, so the width of all 18 code points decides
    // the size.
    label->SetWrap(false);
    label->SetBestFit(true);
    label->SetBestFitRange(10, 80);
    label->rectTransform()->SetSizeDelta({496, 200});  // 50 needs 495, 51 needs 504.9
    EXPECT_FLOAT_EQ(label->layout().fontSize, 50);
    label->rectTransform()->SetSizeDelta({10, 10});
    EXPECT_FLOAT_EQ(label->layout().fontSize, 10) << "nothing fits: the smallest size";
}

TEST_F(UiTextTest, FillAmountIsClampedAndFillsFromItsOrigin) {
    Image* timer = UiFactory::CreateImage("TimerFill", root());
    timer->SetType(Image::Type::Filled);
    struct Case {
        float set, expected;
    };
    // NaN compares false with everything, so an ordinary clamp would pass it through; it has to
    // come out as 0.
    const Case cases[] = {{0.3f, 0.3f},
                          {-0.5f, 0.f},
                          {1.5f, 1.f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.f},
                          {std::numeric_limits<float>::infinity(), 1.f}};
    for (const Case& c : cases) {
        timer->SetFillAmount(c.set);
        EXPECT_EQ(timer->fillAmount(), c.expected) << c.set;
    }
    timer->rectTransform()->SetSizeDelta({200, 100});
    timer->SetFillMethod(Image::FillMethod::Horizontal);
    timer->SetFillOrigin(Image::OriginHorizontal::Right);
    timer->SetFillAmount(0.25f);
    // The rect is centred on its pivot, so x runs from -100 to 100. A quarter of 200 is 50, taken
    // from the right edge: x from 50 to 100.
    EXPECT_EQ(timer->FilledRect(), (Rect{50, -50, 50, 100}));
    timer->SetFillMethod(Image::FillMethod::Radial360);
    timer->SetFillOrigin(Image::Origin360::Top);
    // Angles count anticlockwise from the right, which puts the top at 90 degrees.
    EXPECT_FLOAT_EQ(timer->FillArc().startDegrees, 90.f);
    EXPECT_FLOAT_EQ(timer->FillArc().sweepDegrees, -90.f);  // clockwise, a quarter
}

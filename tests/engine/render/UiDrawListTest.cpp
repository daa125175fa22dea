/*
 * Checks what the UI draw list makes of its input: tagged text becomes runs of one colour each,
 * and clip, rect and image calls become commands. The tag cases call the static parser directly
 * and compare whole lists of runs. The frame test records into the shared main list under an
 * engine fixture, since stepping a frame is what must empty that list.
 */
#include "engine/render/UiDrawList.h"

#include "support/EngineFixture.h"

namespace {
const Color kBase = Colors::white;
const Color kRed = Colors::FromHex(0xff0000);
const Color kTeal = Colors::FromHex(0x33aa99);

struct TagCase {
    const char* text;
    std::vector<TextSpan> expected;
};

// The size check comes first so that b[i] stays in range. Colours may differ by 1e-3, less than
// one 8-bit step (1/255, about 0.0039), so rounding passes but a channel off by one does not.
bool Same(const std::vector<TextSpan>& a, const std::vector<TextSpan>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || glm::length(a[i].colour - b[i].colour) > 1e-3f) return false;
    return true;
}
}  // namespace

TEST(UiDrawListTest, ColourTagsSplitTextIntoRuns) {
    // Closing an inner tag goes back to the enclosing colour, red in the third case, not to the
    // base. A pair with nothing inside gives no run, rather than one with empty text.
    const std::vector<TagCase> cases = {
        {"plain", {{"plain", kBase}}},
        {"a <color=#FF0000>red</color> word", {{"a ", kBase}, {"red", kRed}, {" word", kBase}}},
        {"<color=#ff0000>r<color=#33AA99>t</color>r</color>", {{"r", kRed}, {"t", kTeal}, {"r", kRed}}},
        {"<color=#ff000080>half</color>", {{"half", Color(1.f, 0.f, 0.f, 128.f / 255.f)}}},
        {"<color=red>named</color>", {{"named", kRed}}},
        {"<color=#ff0000>never closed", {{"never closed", kRed}}},
        // Not tags: shown as written.
        {"a </color> b", {{"a </color> b", kBase}}},
        {"<color=#gg0000>x</color>", {{"<color=#gg0000>x</color>", kBase}}},
        {"1 < 2 <b>bold</b>", {{"1 < 2 <b>bold</b>", kBase}}},
        {"<color=#ff0000></color>", {}},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto spans = UiDrawList::ParseColorTags(c.text, kBase);
        EXPECT_TRUE(Same(spans, c.expected)) << spans.size() << " runs";
    }
}

using UiDrawListFrameTest = EngineFixture;

TEST_F(UiDrawListFrameTest, TheMainListEmptiesEachFrameAndKeepsClipsOnCommands) {
    UiDrawList& list = UiDrawList::Main();
    list.PushClip(UiRect{0.f, 0.f, 100.f, 100.f});
    // On each axis this spans 50 to 150 and the outer clip 0 to 100, so 50 to 100 is left: a width
    // of 50.
    list.PushClip(UiRect{50.f, 50.f, 100.f, 100.f});
    list.Rect(UiRect{0.f, 0.f, 10.f, 10.f}, kRed);
    list.PopClip();
    list.PopClip();
    // Recorded after both pops, so it must carry no clip; its amount of 1.5 must be stored as 1.
    list.Image(UiRect{0.f, 0.f, 10.f, 10.f}, kRed, FillMethod::Radial360, 1.5f);
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_TRUE(list.commands()[0].clipped);
    EXPECT_EQ(list.commands()[0].clip.width, 50.f);  // the two clips intersected
    EXPECT_FALSE(list.commands()[1].clipped);
    EXPECT_EQ(list.commands()[1].fillAmount, 1.f);
    EXPECT_EQ(UiDrawList::Main().commands().size(), 2u) << "same frame: kept";
    Step();
    EXPECT_TRUE(UiDrawList::Main().commands().empty());
}

/*
 * Looks up, reads, presses and draws the controls of a small screen cloned from a template, and
 * checks that the shipped style file loads. SetUp builds that screen for each fixture test: a
 * button nested under Bottom, a half-filled image and a label with markup. The path and visibility
 * tests go through UiQuery, while the drawing tests lay out the UI, build a draw list and inspect
 * its commands. Those tests run LayoutNow before BuildDrawList so that the commands reflect
 * objects just added or turned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetErrors.h"
#include "engine/core/Template.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiStyle.h"
#include "tests/engine/ui/UiFixture.h"

class UiQueryTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A panel built from a template, as the panel manager makes them: "MainScreen(Clone)".
        Template<RectTransform> screen("MainScreen", [](GameObject& go) {
            RectTransform* rt = RectTransform::Of(&go);
            // Anchors from 0 to 1 with no size delta stretch the screen over its whole parent.
            rt->SetAnchors(Vec2(0.f), Vec2(1.f));
            rt->SetSizeDelta(Vec2(0.f));
            // This extra level between the screen and the button gives the path tests something to
            // skip.
            RectTransform* bottom = UiFactory::CreateRect("Bottom", go.transform());
            bottom->SetSizeDelta({1080, 400});
            bottom->SetAnchoredPosition({0, -700});
            UiFactory::CreateButton("Play", bottom->transform(), "Play");
            Image* fill = UiFactory::CreateImage("LevelFill", go.transform());
            fill->SetType(Image::Type::Filled);
            fill->SetFillAmount(0.5f);
            UiFactory::CreateText("LevelLabel", go.transform(), "<b>Level</b> 3");
            return rt;
        });
        Instantiate(screen, root());
    }
};

TEST_F(UiQueryTest, PathsFindControlsAndReadThem) {
    EXPECT_NE(UiQuery::Find("MainScreen/Play"), nullptr) << "the clone suffix and the levels between";
    EXPECT_EQ(UiQuery::Find("MainScreen/Play"), UiQuery::Find("MainScreen/Bottom/Play"));
    // Names may skip levels but must run from ancestor to descendant, so the reversed order finds
    // nothing.
    EXPECT_EQ(UiQuery::Find("Bottom/MainScreen"), nullptr);
    EXPECT_EQ(UiQuery::Find("Nothing"), nullptr);
    EXPECT_EQ(UiQuery::TextOf("MainScreen/Play"), "Play") << "the label under the button";
    EXPECT_EQ(UiQuery::TextOf("LevelLabel"), "<b>Level</b> 3");
    EXPECT_EQ(UiQuery::VisibleTextOf("LevelLabel"), "Level 3");
    EXPECT_EQ(UiQuery::FillOf("MainScreen/LevelFill"), 0.5f);
    // A control without a fill gives nullopt, which keeps "no fill here" apart from a fill of 0.
    EXPECT_EQ(UiQuery::FillOf("MainScreen/LevelLabel"), std::nullopt);
    EXPECT_EQ(UiQuery::TryPress("Nothing"), UiQuery::PressOutcome::NotFound);
    EXPECT_EQ(UiQuery::TryPress("LevelLabel"), UiQuery::PressOutcome::NotClickable);

    int clicks = 0;
    // The listener runs inside Press, so the count can be checked right after it without stepping
    // a frame.
    UiQuery::Find<Button>("MainScreen/Play")->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(UiQuery::Press("MainScreen/Play"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiQueryTest, VisibilityNeedsActiveObjectsEnabledCanvasesAndSomeAlpha) {
    EXPECT_TRUE(UiQuery::IsVisible("MainScreen/Play"));
    GameObject* screen = UiQuery::Find("MainScreen");
    auto* group = screen->AddComponent<CanvasGroup>();
    group->SetAlpha(0.f);
    EXPECT_FALSE(UiQuery::IsVisible("MainScreen/Play"));
    // A faint group still counts as visible; of the two alphas tried, only 0 hides the button.
    group->SetAlpha(0.2f);
    EXPECT_TRUE(UiQuery::IsVisible("MainScreen/Play"));
    canvas->SetEnabled(false);
    EXPECT_FALSE(UiQuery::IsVisible("MainScreen/Play"));
    // The canvas is enabled again so that the next check fails on the inactive screen alone.
    canvas->SetEnabled(true);
    screen->SetActive(false);
    EXPECT_FALSE(UiQuery::IsVisible("MainScreen/Play"));
    EXPECT_NE(UiQuery::Find("MainScreen/Play"), nullptr) << "inactive controls are still found";
    EXPECT_EQ(UiQuery::TryPress("MainScreen/Play"), UiQuery::PressOutcome::Inactive);
}

TEST_F(UiQueryTest, DrawListIsBackToFrontWithClipsAndFades) {
    GameObject* screen = UiQuery::Find("MainScreen");
    screen->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // The tag splits the label into two spans, "Level" in its own colour and " 3" in the label's.
    UiQuery::Find<Text>("LevelLabel")->SetText("<color=#FF0000>Level</color> 3");
    Image* viewport = ImageAt("Viewport", {0, 0}, {300, 300});
    viewport->gameObject()->AddComponent<RectMask>();
    // The child is twice the viewport's size each way. The mask clips what lies beneath it, not
    // the viewport's own image, so command 4 is unclipped and command 5 is clipped to 300 by 300.
    ImageAt("Clipped", {0, 0}, {600, 600}, viewport->transform());
    UiDrawList list;
    ui->LayoutNow();
    ui->BuildDrawList(list);
    const auto& cmds = list.commands();
    // Play's rounded image, its label, the fill, the level label, the viewport, the clipped child.
    ASSERT_EQ(cmds.size(), 6u);
    // Parents draw before children and earlier siblings before later ones, which fixes these
    // indices. MainScreen and Bottom have no image and add no command.
    EXPECT_EQ(cmds[0].kind, UiDrawCommand::Kind::RoundedRect);
    EXPECT_FLOAT_EQ(cmds[0].colour.w, 0.5f);
    EXPECT_EQ(cmds[2].kind, UiDrawCommand::Kind::Image);
    EXPECT_FLOAT_EQ(cmds[2].fillAmount, 0.5f);
    ASSERT_EQ(cmds[3].kind, UiDrawCommand::Kind::Text);
    ASSERT_EQ(cmds[3].spans.size(), 2u);
    EXPECT_EQ(cmds[3].spans[0].text, "Level");
    EXPECT_NEAR(cmds[3].spans[0].colour.w, 0.5f, 0.01f) << "tagged text fades with its group";
    EXPECT_FALSE(cmds[4].clipped);
    EXPECT_TRUE(cmds[5].clipped);
    EXPECT_EQ(cmds[5].clip, (Rect{0, 0, 300, 300}));
}

TEST_F(UiQueryTest, ATurnedImageDrawsItsOwnOutlineNotItsBounds) {
    // Two equal squares, one turned by half a right angle (a diamond), one by a whole right
    // angle (still on the axes, so still a plain rect).
    Image* tip = ImageAt("Tip", {400, 400}, {100, 100});
    tip->transform()->SetLocalEulerAngles(Vec3(0.f, 0.f, 45.f));
    Image* upright = ImageAt("Upright", {600, 400}, {100, 100});
    upright->transform()->SetLocalEulerAngles(Vec3(0.f, 0.f, 90.f));
    UiDrawList list;
    ui->LayoutNow();
    ui->BuildDrawList(list);
    std::vector<const UiDrawCommand*> polygons, rects;
    // The fixture's own screen is in the list too, so commands are sorted by kind instead of being
    // read by index.
    for (const UiDrawCommand& c : list.commands()) {
        if (c.kind == UiDrawCommand::Kind::Polygon) polygons.push_back(&c);
        if (c.kind == UiDrawCommand::Kind::Rect) rects.push_back(&c);
    }
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_FALSE(rects.empty());
    // The upright square was added last and so draws last, which makes it the last plain rect.
    const float side = rects.back()->rect.width;  // the upright square's, in pixels
    const std::vector<Vec2>& outline = polygons.front()->outline;
    ASSERT_EQ(outline.size(), 4u);
    const Vec2 centre = polygons.front()->rect.center();
    for (const Vec2& corner : outline) {
        // Each corner half a diagonal out from the centre, on an axis through it.
        EXPECT_NEAR(glm::distance(corner, centre), side / std::sqrt(2.f), 0.01f);
        // One offset near zero puts the corner on an axis. For a side of 100 the diamond's corners
        // lie about 70.7 out along an axis, whereas the corners of its bounding box would be 100
        // away on the diagonals.
        EXPECT_NEAR(std::min(std::abs(corner.x - centre.x), std::abs(corner.y - centre.y)), 0.f, 0.01f);
    }
}

TEST(UiStyleTest, TheShippedStyleFileReads) {
    AssetErrors errors;
    const UiStyle style = UiStyle::Load(std::filesystem::path(HS_SOURCE_DIR) / "assets", errors);
    EXPECT_TRUE(errors.Ok()) << errors.Report();
    // Warnings fail the test as well, so a shipped file that loads with complaints is caught.
    EXPECT_TRUE(errors.Warnings().empty()) << errors.Report();
    EXPECT_EQ(style.fontSize.title, 84);
    // The alpha byte 0x99 is 153, and 153/255 is 0.6.
    EXPECT_EQ(style.panel.overlay, Colors::FromHex(0x000000, 0x99 / 255.f));
}

/*
 * Checks how anchors, pivot, size delta and anchored position turn into rectangles, and how
 * changes made elsewhere feed back into them. The first test runs a table of placements against a
 * table of screens, comparing the result in canvas units and in pixels, which differ by the canvas
 * scale factor. The others change one thing at a time, such as the screen, the parent's size, the
 * transform or the parent itself, and check which values stay and which follow. Canvas coordinates
 * start at the lower-left corner, local ones at the pivot.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// The size is sizeDelta plus the part of the parent that the anchors span. The pivot lies at
// anchoredPosition from a reference point, which is found between the two anchors by the pivot's
// own fraction.
struct Placement {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Expected rectangle in canvas units, as a function of the canvas size W x H.
    Rect (*expected)(Vec2 canvas);
};

const Placement kPlacements[] = {
    {"stretch over the parent",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     [](Vec2 c) {
         return Rect{0, 0, c.x, c.y};
     }},
    {"stretch with margins (offsets 10/20 and -30/-40)",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-40, -60},
     {-10, -10},
     [](Vec2 c) {
         // The width is c.x - 40 and the pivot sits at c.x / 2 - 10, so the left edge is c.x / 2 -
         // 10 - (c.x / 2 - 20) = 10. Vertically, c.y / 2 - 10 - (c.y / 2 - 30) = 20.
         return Rect{10, 20, c.x - 40, c.y - 60};
     }},
    {"top-right corner, pivot at that corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {200, 100},
     {-20, -30},
     [](Vec2 c) {
         return Rect{c.x - 220, c.y - 130, 200, 100};
     }},
    {"bottom-left corner, pivot centred",
     {0, 0},
     {0, 0},
     {0.5f, 0.5f},
     {200, 100},
     {150, 80},
     [](Vec2) {
         return Rect{50, 30, 200, 100};
     }},
    {"centre, pivot centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {300, 600},
     {0, 0},
     [](Vec2 c) {
         return Rect{c.x / 2 - 150, c.y / 2 - 300, 300, 600};
     }},
    {"centre, pivot lower-left",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {300, 600},
     {0, 0},
     [](Vec2 c) {
         return Rect{c.x / 2, c.y / 2, 300, 600};
     }},
    {"bottom bar stretched across",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {-100, 200},
     {0, 0},
     [](Vec2 c) {
         return Rect{50, 0, c.x - 100, 200};
     }},
    {"left column, pivot right edge",
     {0, 0},
     {0, 1},
     {1, 0.5f},
     {240, -200},
     {240, 0},
     [](Vec2 c) {
         // The pivot is the right edge, 240 from the parent's left side, so x is 240 - 240 = 0.
         // The height falls 200 short, and the centred pivot leaves 100 of that below.
         return Rect{0, 100, 240, c.y - 200};
     }},
};

struct Screen {
    Vec2 pixels;
    // 0 takes the width ratio to the 1080 x 1920 reference, 1 the height ratio, and values between
    // blend their logarithms: 540 x 1920 has ratios 0.5 and 1, so at 0.5 the scale is 2^-0.5 =
    // 0.70711.
    float match;
    Vec2 canvas;  // expected canvas size in canvas units
    float scale;  // expected pixels per unit
    CanvasScreenMatch mode = CanvasScreenMatch::MatchWidthOrHeight;
};
constexpr auto kExpand = CanvasScreenMatch::Expand;

// Expand takes the smaller ratio: 1600 x 900 gives 1.48 and 0.46875, so the canvas is 1920 high
// and about 3413 wide.
const Screen kScreens[] = {
    {{1080, 1920}, 0.f, {1080, 1920}, 1.f},
    {{1080, 2340}, 0.f, {1080, 2340}, 1.f},               // a taller phone, matching width
    {{1440, 1920}, 1.f, {1440, 1920}, 1.f},               // a wider tablet, matching height
    {{2160, 3840}, 0.5f, {1080, 1920}, 2.f},              // twice the reference: same canvas, double pixels
    {{540, 1920}, 0.5f, {763.675f, 2715.29f}, 0.70711f},  // the logarithmic blend of both ratios
    // Expanding: the reference rectangle always fits, its width on a tall screen, its height on a wide one.
    {{1080, 2340}, 0.f, {1080, 2340}, 1.f, kExpand},
    {{1600, 900}, 0.f, {1600.f / 0.46875f, 1920}, 0.46875f, kExpand},  // a desktop window
    {{2160, 3840}, 0.f, {1080, 1920}, 2.f, kExpand},
};

}  // namespace

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsAndPivotGiveTheRectangleOnEveryScreen) {
    for (const Screen& screen : kScreens) {
        canvas->SetMatchWidthOrHeight(screen.match);
        canvas->SetScreenMatch(screen.mode);
        ui->SetScreenSize(screen.pixels);
        EXPECT_NEAR(canvas->scaleFactor(), screen.scale, 1e-4f);
        ExpectRect(canvas->rectTransform()->RectInCanvas(), 0, 0, screen.canvas.x, screen.canvas.y);
        ExpectRect(canvas->rectTransform()->ScreenRect(), 0, 0, screen.pixels.x, screen.pixels.y);
        for (const Placement& p : kPlacements) {
            SCOPED_TRACE(std::string(p.what) + " on " + std::to_string(int(screen.pixels.x)) + "x" +
                         std::to_string(int(screen.pixels.y)));
            RectTransform* rt = UiFactory::CreateRect(p.what, root());
            rt->SetAnchors(p.anchorMin, p.anchorMax);
            rt->SetPivot(p.pivot);
            rt->SetSizeDelta(p.sizeDelta);
            rt->SetAnchoredPosition(p.anchoredPosition);
            // Uses the canvas's actual size, not the rounded one in the table, so the table's
            // rounding does not add to the error of each placement.
            const Rect want = p.expected(canvas->size());
            ExpectRect(rt->RectInCanvas(), want.x, want.y, want.width, want.height);
            const float s = canvas->scaleFactor();
            ExpectRect(rt->ScreenRect(), want.x * s, want.y * s, want.width * s, want.height * s);
            DestroyImmediate(rt->gameObject());
        }
    }
}

TEST_F(RectTransformTest, LocalRectIsMeasuredFromThePivot) {
    RectTransform* popup = UiFactory::CreateRect("Popup", root());
    popup->SetSizeDelta({800, 600});
    ExpectRect(popup->rect(), -400, -300, 800, 600);
    // Moving the pivot moves the origin of the local rectangle and keeps its size: from the
    // top-left corner it runs right from 0 and down to -600.
    popup->SetPivot({0, 1});
    ExpectRect(popup->rect(), 0, -600, 800, 600);
    // The canvas itself, as panel animations measure it: centre (540, 960) from its corner.
    const Rect c = canvas->rectTransform()->RectInCanvas();
    EXPECT_FLOAT_EQ(c.center().y, 960.f);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().center().y, 0.f);
}

TEST_F(RectTransformTest, ResizingTheScreenKeepsAnchoredPlaces) {
    RectTransform* corner = UiFactory::CreateRect("Corner", root());
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({100, 100});
    corner->SetAnchoredPosition({-10, -10});
    ui->SetScreenSize({1080, 2340});
    EXPECT_EQ(corner->anchoredPosition(), Vec2(-10, -10));
    // The pivot corner is at (1070, 2330), 10 inside the new screen corner, and the rectangle
    // reaches 100 left and down from it. The scale is still 1.
    ExpectRect(corner->ScreenRect(), 970, 2230, 100, 100);
}

TEST_F(RectTransformTest, ParentResizeMovesAnchoredChildren) {
    RectTransform* panel = UiFactory::CreateRect("Panel", root());
    panel->SetSizeDelta({400, 400});
    RectTransform* close = UiFactory::CreateRect("Close", panel->transform());
    close->SetAnchors({1, 1}, {1, 1});
    close->SetSizeDelta({50, 50});
    close->SetAnchoredPosition({0, 0});
    EXPECT_EQ(close->transform()->localPosition(), Vec3(200, 200, 0));
    // The anchor is the panel's top-right corner, half the panel's size away from its centred
    // pivot, so the local position becomes (300, 100) while the anchored offset stays zero.
    panel->SetSizeDelta({600, 200});
    EXPECT_EQ(close->transform()->localPosition(), Vec3(300, 100, 0));
    EXPECT_EQ(close->anchoredPosition(), Vec2(0, 0));
}

TEST_F(RectTransformTest, MovesThroughTheTransformBecomeTheAnchoredPosition) {
    RectTransform* rt = UiFactory::CreateRect("Moved", root());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({100, 100});
    // A tween of the local position (relative to the canvas centre).
    rt->transform()->SetLocalPosition({-440, -760, 5});
    // The anchor is the canvas's lower-left corner, at (-540, -960) from its centre, so local
    // (-440, -760) lies (100, 200) from it. Depth has no part in the anchored position and must
    // come through unchanged.
    EXPECT_EQ(rt->anchoredPosition(), Vec2(100, 200));
    EXPECT_EQ(rt->transform()->localPosition().z, 5.f);
    // A move in screen pixels, as a flying coin does.
    ui->SetScreenSize({2160, 3840});  // 2 pixels per unit
    rt->transform()->SetPosition({400, 400, 0});
    EXPECT_NEAR(rt->anchoredPosition().x, 200.f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 200.f, 1e-3f);
    // The adopted move survives a later change of the anchors' frame.
    ui->SetScreenSize({1080, 1920});
    // The pivot is centred and the rectangle still has its initial 100 x 100 size, so a pivot at
    // (200, 200) puts the corner at (150, 150).
    ExpectRect(rt->RectInCanvas(), 150, 150, 100, 100);
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
    RectTransform* a = UiFactory::CreateRect("A", root());
    a->SetSizeDelta({400, 400});
    a->SetAnchoredPosition({-200, 0});
    RectTransform* b = UiFactory::CreateRect("B", root());
    b->SetSizeDelta({400, 400});
    b->SetAnchoredPosition({200, 0});
    RectTransform* child = UiFactory::CreateRect("Child", a->transform());
    child->SetAnchoredPosition({10, 10});
    const Rect before = child->ScreenRect();
    child->transform()->SetParent(b->transform(), true);
    ExpectRect(child->ScreenRect(), before.x, before.y, before.width, before.height);
    // The child's pivot is at -200 + 10 = -190 from the canvas centre, and b's is at 200, so the
    // same place is -390 from b.
    EXPECT_EQ(child->anchoredPosition(), Vec2(-390, 10));
    child->transform()->SetParent(a->transform(), false);
    // With false the numbers are kept and the place is not: -390 now counts from a, so the child
    // ends up 400 units further left.
    EXPECT_EQ(child->anchoredPosition(), Vec2(-390, 10));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndEdgeInsets) {
    RectTransform* bar = UiFactory::CreateRect("Bar", root());
    bar->SetAnchors({0, 0.5f}, {1, 0.5f});  // stretched across
    // The anchors alone already span 1080, so a width of 500 takes a negative size delta of -580.
    bar->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500.f);
    EXPECT_FLOAT_EQ(bar->rect().width, 500.f);
    EXPECT_FLOAT_EQ(bar->sizeDelta().x, 500.f - 1080.f);
    bar->SetInsetAndSizeFromParentEdge(RectEdge::Top, 100.f, 50.f);
    // The top inset and height put the lower edge at 1920 - 100 - 50. The horizontal axis is
    // untouched: 540 - 250 = 290.
    ExpectRect(bar->RectInCanvas(), 290, 1920 - 150, 500, 50);
    bar->SetInsetAndSizeFromParentEdge(RectEdge::Left, 20.f, 300.f);
    ExpectRect(bar->RectInCanvas(), 20, 1920 - 150, 300, 50);
}

TEST_F(RectTransformTest, WorldCornersFollowScaleAndStayFiniteAtZeroScale) {
    RectTransform* panel = UiFactory::CreateRect("Panel", root());
    panel->SetSizeDelta({400, 200});
    panel->SetLocalScale({0.5f, 0.5f, 1});
    const auto corners = panel->GetWorldCorners();
    EXPECT_EQ(Vec2(corners[0].x, corners[0].y), Vec2(440, 910));   // lower-left
    EXPECT_EQ(Vec2(corners[2].x, corners[2].y), Vec2(640, 1010));  // upper-right
    EXPECT_TRUE(panel->ContainsScreenPoint({540, 960}));
    panel->SetLocalScale({0, 0, 1});  // a popup about to grow in
    // At zero scale the rectangle is a single point and its transform has no inverse, so even the
    // panel's own centre must count as outside.
    EXPECT_FALSE(panel->ContainsScreenPoint({540, 960}));
}

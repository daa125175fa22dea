/*
 * Checks where layout groups put their children and how large they make them, against offsets
 * worked out by hand. Each test builds a parent under the fixture's canvas, adds a group and
 * children, and then has them laid out, either at once with LayoutRebuilder::Rebuild or in the
 * engine's next Step. Rectangles are read after that pass. Offsets are taken from the parent's own
 * edges, so the parent's place on the canvas does not matter.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

class LayoutGroupTest : public UiFixture {
protected:
    RectTransform* Row(Vec2 size) {
        RectTransform* row = UiFactory::CreateRect("Row", root());
        row->SetSizeDelta(size);
        return row;
    }
    RectTransform* Child(RectTransform* parent, Vec2 size) {
        RectTransform* c = UiFactory::CreateRect("Item", parent->transform());
        c->SetSizeDelta(size);
        return c;
    }
    // Left edge within the parent's rectangle, measured from its left side.
    static float Left(RectTransform* child) {
        return child->RectInCanvas().x - child->parentRect()->RectInCanvas().x;
    }
    // Canvas y grows upwards, so the gap above a child is the difference of the two yMax values;
    // comparing y as Left does with x would measure from the bottom.
    static float Top(RectTransform* child) {
        const Rect p = child->parentRect()->RectInCanvas();
        return p.yMax() - child->RectInCanvas().yMax();
    }
};

TEST_F(LayoutGroupTest, HorizontalRowPlacesChildrenWithSpacingAndAlignment) {
    RectTransform* row = Row({1000, 200});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(20);
    group->SetPadding({10, 30, 5, 5});
    RectTransform* a = Child(row, {100, 50});
    RectTransform* b = Child(row, {200, 80});
    RectTransform* hidden = Child(row, {300, 80});
    hidden->gameObject()->SetActive(false);  // inactive children take no room
    RectTransform* c = Child(row, {100, 50});
    struct Case {
        TextAnchor alignment;
        float firstLeft;  // of a; then b and c follow at +120 and +340
        // The room is 200 - 5 - 5 = 190 high and a takes 50, which leaves 140 to share out: 5, 5 +
        // 70 = 75 or 5 + 140 = 145.
        float topOfA;
    };
    // Content is 100 + 20 + 200 + 20 + 100 = 440 wide in 1000 - 40 of room.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 10, 5},
        {TextAnchor::MiddleCenter, 10 + (960 - 440) * 0.5f, 75},
        {TextAnchor::LowerRight, 10 + (960 - 440), 145},
    };
    for (const Case& k : cases) {
        group->SetChildAlignment(k.alignment);
        LayoutRebuilder::Rebuild(row);
        EXPECT_FLOAT_EQ(Left(a), k.firstLeft);
        EXPECT_FLOAT_EQ(Left(b), k.firstLeft + 120);
        EXPECT_FLOAT_EQ(Left(c), k.firstLeft + 340);
        EXPECT_FLOAT_EQ(Top(a), k.topOfA);
        EXPECT_EQ(b->rect().size(), Vec2(200, 80)) << "sizes are the children's own";
    }
}

TEST_F(LayoutGroupTest, VerticalColumnControlsSizesAndShares) {
    RectTransform* column = Row({600, 1000});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    // The group sets both sizes, so the {0, 0} of title and body gives way to their preferred
    // heights and, with the width force-expanded, to the column's 600.
    group->SetChildControlSize(true, true);
    group->SetChildForceExpand(true, false);
    RectTransform* title = Child(column, {0, 0});
    title->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 200;
    RectTransform* body = Child(column, {0, 0});
    auto* flexible = body->gameObject()->AddComponent<LayoutElement>();
    flexible->preferredHeight = 100;
    flexible->flexibleHeight = 1;
    RectTransform* skipped = Child(column, {50, 50});
    skipped->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    Step();  // the UI system lays out in its late update
    EXPECT_EQ(title->rect().size(), Vec2(600, 200));
    EXPECT_FLOAT_EQ(Top(title), 0);
    EXPECT_FLOAT_EQ(Top(body), 210);
    EXPECT_FLOAT_EQ(body->rect().height, 1000 - 210);  // the flexible child takes what is left
    EXPECT_EQ(skipped->rect().size(), Vec2(50, 50));
    // Axis 1 is vertical: 200 + 10 + 100 = 310. The ignored child adds neither its 50 nor a second
    // gap, and the space the flexible child gained does not count.
    EXPECT_FLOAT_EQ(group->totalPreferredSize(1), 310);
}

TEST_F(LayoutGroupTest, SizeFitterGrowsAListWithItsRows) {
    RectTransform* list = Row({500, 0});
    // With the pivot on the top edge, a new height moves the bottom edge and leaves the top where
    // it is.
    list->SetPivot({0.5f, 1});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    group->SetPadding({0, 0, 20, 20});
    list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i) Child(list, {500, 100});
    LayoutRebuilder::Rebuild(list);
    EXPECT_FLOAT_EQ(list->rect().height, 20 + 5 * 100 + 4 * 10 + 20);
    Child(list, {500, 100});
    // No explicit rebuild here: adding a child must be enough for the next Step to take the height
    // from 580 to 690.
    Step();
    EXPECT_FLOAT_EQ(list->rect().height, 20 + 6 * 100 + 5 * 10 + 20);
}

TEST_F(LayoutGroupTest, SplitLinesDivideABarIntoEqualSteps) {
    // A progress bar of n steps shows n - 1 thin lines in a centred row spaced width / n apart.
    const float width = 900.f;
    for (int n : {2, 3, 5}) {
        SCOPED_TRACE(n);
        RectTransform* bar = Row({width, 60});
        auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->SetChildAlignment(TextAnchor::MiddleCenter);
        // The lines have no width, so spacing alone makes up the content. For n = 3 two lines
        // stand 300 apart, the centred row starts at (900 - 300) / 2 = 300, and the lines fall at
        // 300 and 600.
        group->SetSpacing(width / static_cast<float>(n));
        std::vector<RectTransform*> lines;
        for (int i = 0; i < n - 1; ++i) lines.push_back(Child(bar, {0, 60}));
        LayoutRebuilder::Rebuild(bar);
        for (int i = 0; i < n - 1; ++i)
            EXPECT_NEAR(Left(lines[static_cast<size_t>(i)]),
                        width * static_cast<float>(i + 1) / static_cast<float>(n), 1e-3f);
        DestroyImmediate(bar->gameObject());
    }
}

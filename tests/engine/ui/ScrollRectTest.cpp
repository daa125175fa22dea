#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

// A 600 x 600 view centred on the screen over a column of ten 200-high rows (2000 in all): the
// content can move up by at most 1400, and row i is centred when it has moved by 200 (i - 1).
class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Image* view = UiFactory::CreateImage("Scroll", root(), Colors::clear);
        view->rectTransform()->SetSizeDelta({600, 600});
        view->gameObject()->AddComponent<RectMask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetAxes(false, true);
        content = UiFactory::CreateRect("Content", view->transform());
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        column->SetChildControlSize(true, false);
        column->SetChildForceExpand(true, false);
        content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        scroll->SetContent(content);
        for (int i = 0; i < 10; ++i) {
            Button* row = UiFactory::CreateButton("Row" + std::to_string(i), content->transform());
            RectTransform::Of(row->gameObject())->SetSizeDelta({0, 200});
            row->onClick.AddListener([this, i] { clicked.push_back(i); });
            rows.push_back(RectTransform::Of(row->gameObject()));
        }
        LayoutRebuilder::Rebuild(content);
    }
    float Offset() const { return content->anchoredPosition().y; }
    // The content follows the finger from where the drag begins: kStart past the press.
    static constexpr float kStart = 12.f;
    void Drag(Vec2 from, float dy, int steps) {
        ui->HandlePointer(0, PointerPhase::Down, from);
        ui->HandlePointer(0, PointerPhase::Move, from + Vec2(0, dy > 0 ? kStart : -kStart));
        for (int i = 1; i <= steps; ++i) {
            ui->HandlePointer(0, PointerPhase::Move,
                              from + Vec2(0, dy * static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        ui->HandlePointer(0, PointerPhase::Up, from + Vec2(0, dy));
    }
    // The screen y of a row's centre.
    float CentreY(int i) const { return rows[static_cast<size_t>(i)]->ScreenRect().center().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> rows;
    std::vector<int> clicked;
};

TEST_F(ScrollRectTest, SnapToCentresAChildWithinTheContentsEnds) {
    EXPECT_FLOAT_EQ(content->rect().height, 2000);
    scroll->SnapTo(rows[5]);
    EXPECT_NEAR(Offset(), 800, 1e-3f);
    EXPECT_NEAR(CentreY(5), 960, 1e-3f);
    // The first and last rows cannot reach the centre: the view stops at the content's ends.
    scroll->SnapTo(rows[0]);
    EXPECT_NEAR(Offset(), 0, 1e-3f);
    scroll->SnapTo(rows[9]);
    EXPECT_NEAR(Offset(), 1400, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.f, 1e-4f);  // showing the bottom end
}

TEST_F(ScrollRectTest, ReleasedDragSnapsToTheNearestChild) {
    scroll->SetSnapToChildren(true);
    scroll->SetInertia(false);
    Drag({540, 960}, 330 + kStart, 6);  // 330 is nearer 400 (row 3) than 200 (row 2)
    EXPECT_NEAR(Offset(), 330, 1e-3f);
    RunFor(1.f);
    EXPECT_NEAR(Offset(), 400, 1e-3f);
    EXPECT_NEAR(CentreY(3), 960, 1e-3f);
    EXPECT_EQ(scroll->NearestChild(), rows[3]);

    // With inertia the view coasts first, then still comes to rest exactly on a row.
    scroll->SetInertia(true);
    Drag({540, 700}, 500, 5);
    RunFor(3.f);
    EXPECT_GT(Offset(), 900);
    const float rowsMoved = Offset() / 200.f;
    EXPECT_NEAR(rowsMoved, std::round(rowsMoved), 1e-3f);
    EXPECT_FALSE(scroll->isMoving());
    EXPECT_TRUE(clicked.empty()) << "dragging over rows does not press them";
}

TEST_F(ScrollRectTest, TapClicksARowButADragDoesNot) {
    Tap({540, 960});  // the centre of row 1 at the start
    EXPECT_EQ(clicked, std::vector<int>{1});
    clicked.clear();
    ui->HandlePointer(0, PointerPhase::Down, {540, 960});
    ui->HandlePointer(0, PointerPhase::Move, {540, 1010});  // past the drag threshold
    ui->HandlePointer(0, PointerPhase::Move, {540, 960});   // and back onto the same row
    ui->HandlePointer(0, PointerPhase::Up, {540, 960});
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollRectTest, ElasticEdgeGivesWayThenSpringsBack) {
    Drag({540, 960}, -300, 3);  // pulls the top of the content down into the view
    EXPECT_LT(Offset(), 0);
    EXPECT_GT(Offset(), -300) << "pulling past the end moves the content less than the finger";
    RunFor(1.f);
    EXPECT_NEAR(Offset(), 0, 0.5f);

    scroll->SetMovementType(ScrollMovement::Clamped);
    Drag({540, 960}, -300, 3);
    EXPECT_NEAR(Offset(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, ScrollToGlidesThereAndReportsTheEnd) {
    bool done = false;
    scroll->ScrollTo(rows[6], 1.f, [&] { done = true; });
    Step(30);
    EXPECT_FALSE(done);
    EXPECT_GT(Offset(), 0);
    EXPECT_LT(Offset(), 1000);
    RunFor(1.f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(Offset(), 1000, 1e-3f);
}

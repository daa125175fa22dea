/*
 * Checks a slider's value, its change notifications and the two visuals it drives. The fixture
 * places an 800-wide track with its left edge at x = 140 and gives the slider a fill and a handle,
 * each inside a stretched area. Values come in through setters or through pointer events sent to
 * the UI system; the listener gathers each notified value in changes, which the tests compare with
 * the sequence they expect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

class SliderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Image* track = ImageAt("Volume", {140, 900}, {800, 100});
        slider = track->gameObject()->AddComponent<Slider>();
        RectTransform* fillArea = UiFactory::CreateStretched("FillArea", track->transform());
        fill = UiFactory::CreateStretched("Fill", fillArea->transform());
        slider->SetFillRect(fill);
        RectTransform* handleArea = UiFactory::CreateStretched("HandleArea", track->transform());
        handle = UiFactory::CreateRect("Handle", handleArea->transform());
        slider->SetHandleRect(handle);
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, WholeNumbersRoundAndClamp) {
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    // Setting up the range and rounding may have notified already, and the list below must hold
    // just the values from the table.
    changes.clear();
    struct Case {
        float set, expected;
    };
    const Case cases[] = {
        {3.4f, 3}, {3.6f, 4}, {2.5f, 2},
        {3.5f, 4},  // halves go to the even neighbour
        {-7, 0},   {42, 10},  {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    // NaN must end at the minimum. It comes after 42, which was clamped to 10, so a slider that
    // ignored NaN would stay at 10 and fail.
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected) << "set " << c.set;
    }
    // Every one of these differs from the value before it, so each notifies once.
    EXPECT_EQ(changes, (std::vector<float>{3, 4, 2, 4, 0, 10, 0}));
}

TEST_F(SliderTest, ChangingTheRangeOrTheRoundingReclampsTheValue) {
    slider->SetRange(0, 100);
    slider->SetValue(57.3f);
    slider->SetRange(80, 20);  // put in order
    EXPECT_EQ(slider->minValue(), 20);
    EXPECT_EQ(slider->maxValue(), 80);
    EXPECT_FLOAT_EQ(slider->value(), 57.3f);
    slider->SetWholeNumbers(true);
    EXPECT_EQ(slider->value(), 57);
    slider->SetRange(60, 80);
    // The new minimum lifts 57 to 60 and notifies, which is why 60 is still the last entry after
    // the silent change to 70.
    EXPECT_EQ(slider->value(), 60);
    slider->SetValueWithoutNotify(70);
    EXPECT_EQ(changes.back(), 60) << "no notification";
    // (70 - 60) / (80 - 60) = 0.5.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueAndTheVisuals) {
    slider->SetRange(0, 1);
    ui->HandlePointer(0, PointerPhase::Down, {140 + 200, 950});
    // The press is 200 into the 800-wide track, so the value is 0.25, the fill is 200 wide and the
    // handle is centred at 140 + 200.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->RectInCanvas().width, 200);
    EXPECT_FLOAT_EQ(handle->RectInCanvas().center().x, 340);
    ui->HandlePointer(0, PointerPhase::Move, {140 + 600, 1400});  // dragging off the track still follows x
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    ui->HandlePointer(0, PointerPhase::Move, {2000, 950});
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    ui->HandlePointer(0, PointerPhase::Up, {2000, 950});

    slider->SetDirection(SliderDirection::RightToLeft);
    slider->SetValue(0.25f);
    // From the right, a quarter of 800 is 200, so the fill starts 600 into the track.
    EXPECT_FLOAT_EQ(fill->RectInCanvas().x, 140 + 600);
    slider->SetInteractable(false);
    ui->HandlePointer(0, PointerPhase::Down, {140 + 400, 950});
    ui->HandlePointer(0, PointerPhase::Up, {140 + 400, 950});
    // A press halfway along would have given 0.5.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

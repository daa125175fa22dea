/*
 * Tests how a Button reacts to pointers, either fed straight into ui->HandlePointer or sent by
 * name through UiQuery. SetUp places one button, and its listener counts clicks. The tests then
 * vary one thing around it: where the pointer goes down and up, what lies on top, whether the
 * button may be used, and who listens. A press counts only if the click counter moves, so most
 * tests end on its value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiStyle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
// Another pointer handler beside the button, as a press animation sits beside it.
class PressRecorder final : public Component, public IPointerHandler {
public:
    std::vector<std::string> events;
    // The mask names exactly the four kinds of event overridden below. Keep the two in step when
    // adding a handler.
    uint32_t PointerEvents() const override {
        return kPointerDown | kPointerUp | kPointerEnter | kPointerExit;
    }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
};
}  // namespace

class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        // The base comes first, because the button is placed on the canvas it prepares.
        UiFixture::SetUp();
        play = ButtonAt("Play", {100, 100}, {400, 200});
        // Registered before any listener a test adds, so the counter has already moved when those
        // run.
        play->onClick.AddListener([this] { ++clicks; });
    }
    Button* play = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickFiresOnReleaseInsideTheButtonOnly) {
    struct Case {
        const char* what;
        Vec2 down, up;
        int clicks;
    };
    const Case cases[] = {
        {"down and up inside", {300, 200}, {310, 205}, 1},
        {"down inside, up outside", {300, 200}, {800, 800}, 0},
        {"down outside, up inside", {800, 800}, {300, 200}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one button, so each starts from a count of its own.
        clicks = 0;
        ui->HandlePointer(0, PointerPhase::Down, c.down);
        EXPECT_EQ(clicks, 0) << "nothing fires on the press";
        // Drags the pointer to where it will be released, so that the release comes from the new
        // place.
        ui->HandlePointer(0, PointerPhase::Move, c.up);
        const auto result = ui->HandlePointer(0, PointerPhase::Up, c.up);
        EXPECT_EQ(clicks, c.clicks);
        // The result reports a clicked object only when the click went through, not merely when
        // something was hit.
        EXPECT_EQ(result.clicked != nullptr, c.clicks == 1);
    }
    // A cancelled pointer (the window lost focus) never clicks.
    clicks = 0;
    ui->HandlePointer(0, PointerPhase::Down, {300, 200});
    ui->HandlePointer(0, PointerPhase::Cancel, {300, 200});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ANewButtonIsDrawnInItsColoursFromItsFirstFrame) {
    // Built this frame: its face already wears the style's tint, so no frame shows it white
    // (with its white label unreadable on it) while the tint fades in.
    Button* fresh = ButtonAt("Fresh", {600, 100}, {300, 120});
    // Read with no Step in between: the colour has to be set on creation, not by a later update.
    EXPECT_EQ(fresh->targetGraphic()->tint(), UiStyle::Current().button.normal);
    // A copy, so editing it has no effect until it goes back through SetColors.
    ColorBlock colours = fresh->colors();
    colours.normal = Colors::FromHex(0x3366cc);
    fresh->SetColors(colours);
    EXPECT_EQ(fresh->targetGraphic()->tint(), colours.normal);
}

TEST_F(ButtonTest, PointerEventsReachEveryHandlerOnTheButton) {
    auto* recorder = play->gameObject()->AddComponent<PressRecorder>();
    Tap({300, 200});
    // The tap leaves the button again at the end, which is why the state below is back to Normal.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter", "down", "up", "exit"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(play->currentState(), SelectableState::Normal);
    // Sent by hand instead of with Tap, so that the state can be read while the pointer is still
    // down.
    ui->HandlePointer(0, PointerPhase::Down, {300, 200});
    EXPECT_EQ(play->currentState(), SelectableState::Pressed);
    ui->HandlePointer(0, PointerPhase::Up, {300, 200});
    // A label that takes pointers passes the press up to its button.
    play->GetComponentInChildren<Text>()->SetRaycastTarget(true);
    // The label is what the pointer hits, yet the button gets the click, the third after the tap
    // and the press by hand.
    EXPECT_EQ(Tap({300, 200}).hit->name(), "Label");
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, NonInteractableButtonsAndGroupsIgnorePresses) {
    Button* below = ButtonAt("Below", {0, 0}, {1080, 1920});
    // Made after the play button, it would cover it. As the first sibling it lies underneath.
    below->transform()->SetAsFirstSibling();
    int belowClicks = 0;
    below->onClick.AddListener([&] { ++belowClicks; });

    play->SetInteractable(false);
    EXPECT_EQ(UiQuery::TryPress("Play"), UiQuery::PressOutcome::NotInteractable);
    play->SetInteractable(true);

    auto* group = play->gameObject()->AddComponent<CanvasGroup>();
    // The button's own flag is on again, so the Disabled state below can only come from the group.
    group->SetInteractable(false);
    EXPECT_EQ(UiQuery::TryPress("Play"), UiQuery::PressOutcome::NotInteractable);
    EXPECT_EQ(play->currentState(), SelectableState::Disabled);
    // The disabled button still shields the one below it.
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(clicks, 0);

    group->SetInteractable(true);
    EXPECT_TRUE(UiQuery::Press("Play"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressThroughACoveringPanelDoesNotClick) {
    RectTransform* popup = UiFactory::CreateStretched("Popup", root());
    // The image is what catches the pointer: even at half opacity it covers the button.
    Image* shield = popup->gameObject()->AddComponent<Image>();
    shield->SetColor(Colors::FromHex(0x000000, 0.5f));
    LogCapture log;
    EXPECT_FALSE(UiQuery::Press("Play"));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.Contains("covered by 'Popup'"));

    // A popup that lets pointers through (fading out, say) uncovers it again.
    popup->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_TRUE(UiQuery::Press("Play"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersRunInOrderAndDieWithTheirOwner) {
    std::vector<int> order;
    GameObject* owner = GameObject::Create("Owner");
    // Bound to the owner, so it goes away with it. The next one has no owner and must be removed
    // by its id.
    play->onClick.AddListener(owner, [&] { order.push_back(2); });
    const int id = play->onClick.AddListener([&] { order.push_back(3); });
    EXPECT_TRUE(UiQuery::Press("Play"));
    // The listener from SetUp ran before these two but shows only in clicks.
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
    order.clear();
    play->onClick.RemoveListener(id);
    // Immediate, since the next press comes in the same frame and a deferred destroy would leave
    // the owner alive for it.
    DestroyImmediate(owner);
    EXPECT_TRUE(UiQuery::Press("Play"));
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AListenerThatClosesThePanelEndsThePressCleanly) {
    // Deactivates the button while its own click is still being handled.
    play->onClick.AddListener([this] { play->gameObject()->SetActive(false); });
    EXPECT_TRUE(UiQuery::Press("Play"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UiQuery::TryPress("Play"), UiQuery::PressOutcome::Inactive);
    // Two more frames with the button inactive, in case something of the interrupted press is left
    // to run.
    Step(2);
}

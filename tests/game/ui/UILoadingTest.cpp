// The loading overlay: the dot cycle, the progress glide, and its showing and hiding by the
// panel manager on the event hub's load events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/CoreEvents.h"
#include "game/ui/UILoading.h"
#include "tests/game/ui/PanelFixture.h"

namespace {

// Steps the loading overlay through game time and reads back its label, bar and visibility. The
// overlay is the one the panel manager holds. Two tests switch its root on and drive it directly,
// while the last goes through the event hub, for which gui->Init() has to run first.
class UILoadingTest : public PanelFixture {
protected:
    UILoading* Overlay() const { return gui->loadingUi.get(); }
    std::string Label() const { return Overlay()->loadingLb->text(); }
};

TEST_F(UILoadingTest, TheLastThreeCharactersAppearOneByOneEveryHalfSecond) {
    Overlay()->Write("Loading...");
    Overlay()->root->SetActive(true);
    Overlay()->StartLoading();
    std::vector<std::string> shown{Label()};
    std::vector<int> gaps;
    int sinceChange = 0;
    // Six labels cover the cycle of four and its wrap back to the bare word.
    while (shown.size() < 6) {
        Step();
        ++sinceChange;
        if (Label() != shown.back()) {
            shown.push_back(Label());
            gaps.push_back(sinceChange);
            sinceChange = 0;
        }
        ASSERT_LT(sinceChange, 120) << "stuck at \"" << Label() << "\"";
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading",
                                               "Loading."}));
    for (int gap : gaps) EXPECT_NEAR(gap, 30, 1) << "frames of 1/60 s between two steps";

    Overlay()->StartLoading();
    EXPECT_EQ(Label(), "Loading.") << "already running: not restarted";
    Overlay()->StopLoading();
    EXPECT_EQ(Label(), "Loading...") << "the full text comes back, for the next load to cycle";
    RunFor(1.f);
    EXPECT_EQ(Label(), "Loading...");
    Overlay()->StartLoading();
    EXPECT_EQ(Label(), "Loading");
}

TEST_F(UILoadingTest, ProgressReportedEveryFrameStillGlidesAtItsSpeed) {
    Overlay()->root->SetActive(true);
    // Sixty frames make one second, so at 0.15 per second the bar stands at 0.15, although each
    // call names 0.9 as the target; repeating the call must not hold the glide back.
    for (int i = 0; i < 60; ++i) {
        Overlay()->Progress(0.9f, 0.15f);
        Step();
    }
    EXPECT_NEAR(Overlay()->progressBar->value(), 0.15f, 0.01f) << "0.15 units per second, linear";
    // The remaining 0.85 at 2 units per second takes 0.425 s, just inside the 0.45 s.
    Overlay()->Progress(1.f, 2.f);
    RunFor(0.45f);
    EXPECT_FLOAT_EQ(Overlay()->progressBar->value(), 1.f);
}

TEST_F(UILoadingTest, TheManagerShowsTheOverlayForEachSceneLoad) {
    gui->Init();
    auto* hub = CoreEvents::Instance();
    // A leftover value, so the 0 after the start event proves a reset.
    Overlay()->progressBar->SetValue(0.7f);
    EXPECT_FALSE(gui->IsLoadingShown());
    hub->OnStartLoadScene.Dispatch();
    EXPECT_TRUE(gui->IsLoadingShown());
    EXPECT_EQ(Overlay()->progressBar->value(), 0.f);
    EXPECT_TRUE(Overlay()->IsAnimatingText());
    hub->OnFinishLoadScene.Dispatch();
    EXPECT_FALSE(gui->IsLoadingShown());
    EXPECT_FALSE(Overlay()->IsAnimatingText());
}

}  // namespace

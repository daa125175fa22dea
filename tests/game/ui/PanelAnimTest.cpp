// Panel entry and exit animations: the popup slide distance, scale pops with their fade, the
// whole-root slides, real time, and the easing names.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ui/EasingType.h"
#include "tests/game/ui/PanelFixture.h"

namespace {

TEST(PanelAnimDistance, PopupTravelsFromJustOutsideThePanel) {
    const Rect screen{0.f, 0.f, 1080.f, 1920.f};
    const Rect popup{-400.f, -300.f, 800.f, 600.f};                                    // pivot at its centre
    EXPECT_FLOAT_EQ(PanelAnim::PopupDistance(screen, popup, PanelSide::Top), 2220.f);  // 960 + 960 + 300
    EXPECT_FLOAT_EQ(PanelAnim::PopupDistance(screen, popup, PanelSide::Bottom), 300.f);
    EXPECT_FLOAT_EQ(PanelAnim::PopupDistance(screen, popup, PanelSide::Left), 400.f);
    EXPECT_FLOAT_EQ(PanelAnim::PopupDistance(screen, popup, PanelSide::Right), 1480.f);
    const Rect lowPivot{-400.f, 0.f, 800.f, 600.f};  // pivot on its lower edge: centre 300 up
    EXPECT_FLOAT_EQ(PanelAnim::PopupDistance(screen, lowPivot, PanelSide::Top), 1920.f);
}

TEST(EasingTypeNames, EveryMemberMapsToTheEaseOfTheSameName) {
    for (const auto& member : Members<EasingType>()) EXPECT_EQ(ToString(ToEase(member.value)), member.name);
}

class PanelAnimTest : public PanelFixture {
protected:
    TestPanel* ShowWith(Offer offer) {
        Catalogue(UiPanelType::PopupSetting, std::move(offer));
        return Show(UiPanelType::PopupSetting);
    }
    static float Alpha(TestPanel* p) { return p->GetComponent<CanvasGroup>()->alpha(); }
};

TEST_F(PanelAnimTest, FromTopPlacesThePopupAboveAndSlidesItDown) {
    int completed = 0;
    TestPanel* panel = ShowWith({.card = true, .anim = [&](PanelAnim& a) {
                                     a.animIn = AnimInType::FromTop;
                                     a.animInCompletedEvent.AddListener([&] { ++completed; });
                                 }});
    Transform* card = panel->card->transform();
    EXPECT_FLOAT_EQ(card->localPosition().y, 2220.f);
    EXPECT_EQ(Alpha(panel), 0.f);
    RunFor(0.2f);
    EXPECT_GT(card->localPosition().y, 0.f);
    EXPECT_LT(card->localPosition().y, 2220.f);
    EXPECT_EQ(completed, 0);
    RunFor(0.2f);
    EXPECT_NEAR(card->localPosition().y, 0.f, 1e-3f);
    EXPECT_EQ(Alpha(panel), 1.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(PanelAnimTest, FromScaleGrowsWhileTheGroupFadesInOverThreeQuartersOfTheTime) {
    TestPanel* panel = ShowWith({.card = true, .anim = [](PanelAnim& a) {
                                     a.animIn = AnimInType::FromScale;
                                     a.initScale = 0.5f;
                                     a.animInTime = 0.4f;
                                     a.animInEasingType = EasingType::Linear;
                                 }});
    Transform* card = panel->card->transform();
    EXPECT_EQ(card->localScale(), Vec3(0.5f, 0.5f, 1.f));
    EXPECT_EQ(panel->transform()->localScale(), Vec3(1.f)) << "the popup scales, not the panel";
    EXPECT_EQ(Alpha(panel), 0.f);
    RunFor(0.2f);
    EXPECT_GT(Alpha(panel), 0.f);
    EXPECT_LT(Alpha(panel), 1.f);
    EXPECT_NEAR(card->localScale().x, 0.75f, 0.01f);
    RunFor(0.1f + kFrame);
    EXPECT_EQ(Alpha(panel), 1.f) << "the fade ends at 75 % of the time";
    EXPECT_LT(card->localScale().x, 1.f);
    RunFor(0.1f);
    EXPECT_EQ(card->localScale(), Vec3(1.f));
}

TEST_F(PanelAnimTest, SeparateAxesScaleWithTheirOwnEases) {
    TestPanel* panel = ShowWith({.card = true, .anim = [](PanelAnim& a) {
                                     a.animIn = AnimInType::FromScale;
                                     a.initScale = 0.f;
                                     a.animInTime = 0.4f;
                                     a.separateAxisAnimIn = true;
                                     a.animInXAxisEasingType = EasingType::Linear;
                                     a.animInYAxisEasingType = EasingType::InQuad;
                                 }});
    RunFor(0.2f);  // half way
    const Vec3 s = panel->card->transform()->localScale();
    EXPECT_NEAR(s.x, 0.5f, 0.03f);
    EXPECT_NEAR(s.y, 0.25f, 0.03f);
}

TEST_F(PanelAnimTest, NoneStartsNothingAndRaisesNothing) {
    int completed = 0;
    const size_t before = Tweens::ActiveCount();
    ShowWith({.card = true,
              .anim = [&](PanelAnim& a) { a.animInCompletedEvent.AddListener([&] { ++completed; }); }});
    EXPECT_EQ(Tweens::ActiveCount(), before);
    RunFor(0.5f);
    EXPECT_EQ(completed, 0);
}

TEST_F(PanelAnimTest, WithoutAPopupTheWholeRootSlidesAndIsFoundAtRestLater) {
    TestPanel* panel = ShowWith({.card = false, .anim = [](PanelAnim& a) {
                                     a.animIn = AnimInType::FromLeft;
                                     a.animOut = AnimOutType::ToRight;
                                 }});
    Transform* root = panel->transform();
    EXPECT_FLOAT_EQ(root->localPosition().x, -1080.f) << "a screen width to the left";
    RunFor(0.4f);
    EXPECT_NEAR(root->localPosition().x, 0.f, 1e-3f);
    panel->Close();
    RunFor(0.4f);
    EXPECT_FALSE(Shown(panel));
    EXPECT_NEAR(root->localPosition().x, 270.f, 1e-3f) << "a quarter screen to the right";

    panel->panelAnimator->animIn = AnimInType::FadeAlpha;
    Show(UiPanelType::PopupSetting);
    EXPECT_EQ(root->localPosition(), Vec3(0.f)) << "an entry that does not move still starts at rest";
}

TEST_F(PanelAnimTest, RealTimeAnimationsRunWhileTheGameIsPaused) {
    for (bool unscaled : {true, false}) {
        SCOPED_TRACE(unscaled);
        TearDown();
        SetUp();
        Time::SetTimeScale(0.f);
        TestPanel* panel = ShowWith({.card = true, .anim = [unscaled](PanelAnim& a) {
                                         a.animIn = AnimInType::FromTop;
                                         a.unscaleTime = unscaled;
                                     }});
        RunFor(0.5f);
        const float y = panel->card->transform()->localPosition().y;
        if (unscaled)
            EXPECT_NEAR(y, 0.f, 1e-3f);
        else
            EXPECT_FLOAT_EQ(y, 2220.f);
    }
}

}  // namespace

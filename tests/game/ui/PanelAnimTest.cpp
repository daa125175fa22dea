// Panel entry and exit animations: the popup slide distance, scale pops with their fade, the
// whole-root slides, real time, and the easing names.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ui/EasingType.h"
#include "tests/game/ui/PanelFixture.h"

namespace {

// Checks how PanelAnim brings a panel in and out, by stepping frames and reading positions, scales
// and the CanvasGroup's alpha. ShowWith catalogues a template whose callback fills in the
// PanelAnim fields and then shows the panel, which puts it in its entry's start state; Close
// starts the exit. When the panel has a card, slides and scales act on the card, otherwise slides
// move the panel's root. Tests that loop over cases rebuild the fixture each time, and the ones
// that interrupt an animation check that no stopped tween acts later.
TEST(PanelAnimDistance, PopupTravelsOffThePanelOnEverySide) {
    const Rect screen{0.f, 0.f, 1080.f, 1920.f};
    const Rect centred{-400.f, -300.f, 800.f, 600.f};  // an 800 x 600 card about its pivot
    EXPECT_FLOAT_EQ(PanelAnim::PopupDistance(screen, centred, PanelSide::Top), 2220.f);  // 960 + 960 + 300
    EXPECT_FLOAT_EQ(PanelAnim::PopupDistance(screen, centred, PanelSide::Bottom), 2220.f)
        << "a bottom entry subtracting the centres would start on screen (300)";
    EXPECT_FLOAT_EQ(PanelAnim::PopupDistance(screen, centred, PanelSide::Left), 1480.f);  // 540 + 540 + 400
    EXPECT_FLOAT_EQ(PanelAnim::PopupDistance(screen, centred, PanelSide::Right), 1480.f);
    // The last term is the part of the card that trails behind the pivot. Going up, that is what
    // lies below the pivot: 300 for the centred card, 0 here, so the distance is 960 + 960 + 0 =
    // 1920.
    const Rect pivotLow{-400.f, 0.f, 800.f, 600.f};  // the pivot on the card's lower edge
    EXPECT_FLOAT_EQ(PanelAnim::PopupDistance(screen, pivotLow, PanelSide::Top), 1920.f);
}

// Compares names and not numeric values, so the two enums may be ordered differently, but a member
// that ToEase sends to an ease of another name fails.
TEST(EasingTypeNames, EveryMemberMapsToTheEaseOfTheSameName) {
    for (const auto& member : Members<EasingType>()) EXPECT_EQ(ToString(ToEase(member.value)), member.name);
}

class PanelAnimTest : public PanelFixture {
protected:
    // The template must be catalogued before Show can create the panel. Every test here uses the
    // one id, so a later Show(UiPanelType::PopupSetting) returns this same panel. No frame has
    // been stepped on return, so callers can read the entry's first state.
    TestPanel* ShowWith(Offer offer) {
        Catalogue(UiPanelType::PopupSetting, std::move(offer));
        return Show(UiPanelType::PopupSetting);
    }
    // The group sits on the panel itself, not on the card, and the result is used without a null
    // check, so the panel must have a CanvasGroup.
    static float Alpha(TestPanel* p) { return p->GetComponent<CanvasGroup>()->alpha(); }
};

TEST_F(PanelAnimTest, FromTopPlacesThePopupAboveAndSlidesItDown) {
    int completed = 0;
    TestPanel* panel = ShowWith({.card = true, .anim = [&](PanelAnim& a) {
                                     a.animIn = AnimInType::FromTop;
                                     a.animInCompletedEvent.AddListener([&] { ++completed; });
                                 }});
    Transform* card = panel->card->transform();
    // The start position is set within Show, before any frame runs, so the card is never drawn at
    // rest first. 2220 is the distance worked out for an 800 x 600 card in the distance test.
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

// From every side the card starts off the panel and leaves the same way; on a scaled canvas too.
TEST_F(PanelAnimTest, ACardSlidesInFromOutsideEachSideAndLeavesTheSameWay) {
    struct Case {
        AnimInType in;
        AnimOutType out;
        PanelSide side;
    };
    const Case cases[] = {{AnimInType::FromTop, AnimOutType::ToTop, PanelSide::Top},
                          {AnimInType::FromBot, AnimOutType::ToBot, PanelSide::Bottom},
                          {AnimInType::FromLeft, AnimOutType::ToLeft, PanelSide::Left},
                          {AnimInType::FromRight, AnimOutType::ToRight, PanelSide::Right}};
    for (float canvasScale : {1.f, 0.5f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("entry " + std::to_string(static_cast<int>(c.in)) + " at scale " +
                         std::to_string(canvasScale));
            // A panel is created once per id, so without a fresh fixture the next case would get
            // the previous panel with its old settings. The last SetUp is paired with the TearDown
            // that gtest runs after the test body.
            TearDown();
            SetUp();
            TestPanel* panel = ShowWith({.card = true, .anim = [&](PanelAnim& a) {
                                             a.animIn = c.in;
                                             a.animOut = c.out;
                                             a.unscaleTime = true;
                                         }});
            if (canvasScale != 1.f) {  // the layer the panel lives in, scaled; then shown again
                // The layer is reached through the panel's parent, so the panel has to be shown
                // once before the layer can be scaled. Waiting 0.5 s ends that first entry, and
                // the second Show then measures its travel under the new scale.
                RunFor(0.5f);
                panel->transform()->parent()->SetLocalScale(Vec3(canvasScale, canvasScale, 1.f));
                panel = Show(UiPanelType::PopupSetting);
                ASSERT_TRUE(panel);
            }
            // Compares screen rectangles, not local positions, so the same check holds at both
            // canvas scales. For Top, the card's lower edge must be at or above the panel's upper
            // edge, with half a unit allowed for rounding.
            const auto expectJustOutside = [&](const char* when) {
                const Rect p = panel->root->ScreenRect();
                const Rect card = panel->card->ScreenRect();
                switch (c.side) {
                    case PanelSide::Top:
                        EXPECT_GE(card.yMin(), p.yMax() - 0.5f) << when;
                        break;
                    case PanelSide::Bottom:
                        EXPECT_LE(card.yMax(), p.yMin() + 0.5f) << when;
                        break;
                    case PanelSide::Left:
                        EXPECT_LE(card.xMax(), p.xMin() + 0.5f) << when;
                        break;
                    case PanelSide::Right:
                        EXPECT_GE(card.xMin(), p.xMax() - 0.5f) << when;
                        break;
                }
            };
            expectJustOutside("at the start of the entry");
            RunFor(0.5f);
            EXPECT_NEAR(panel->card->transform()->localPosition().x, 0.f, 1e-3f);
            EXPECT_NEAR(panel->card->transform()->localPosition().y, 0.f, 1e-3f);
            panel->Close();
            Step(20);  // 0.33 s of the 0.35 s exit
            // Jumps the card's tween to its end value, so the check reads the exact final place
            // and not the one a frame or so before it.
            Tweens::Complete(panel->card->transform());
            expectJustOutside("at the end of the exit");
        }
    }
}

TEST_F(PanelAnimTest, FromScaleGrowsWhileTheGroupFadesInOverThreeQuartersOfTheTime) {
    TestPanel* panel = ShowWith({.card = true, .anim = [](PanelAnim& a) {
                                     a.animIn = AnimInType::FromScale;
                                     a.initScale = 0.5f;
                                     a.animInTime = 0.4f;
                                     a.animInEasingType = EasingType::Linear;
                                 }});
    Transform* card = panel->card->transform();
    // Only x and y start at initScale; z stays 1.
    EXPECT_EQ(card->localScale(), Vec3(0.5f, 0.5f, 1.f));
    EXPECT_EQ(panel->transform()->localScale(), Vec3(1.f)) << "the popup scales, not the panel";
    EXPECT_EQ(Alpha(panel), 0.f);
    RunFor(0.2f);
    EXPECT_GT(Alpha(panel), 0.f);
    EXPECT_LT(Alpha(panel), 1.f);
    // Linear from 0.5 to 1 over 0.4 s: at 0.2 s the scale is 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(card->localScale().x, 0.75f, 0.01f);
    // The fade takes 0.75 * 0.4 = 0.3 s. The extra frame steps just past that point, while the
    // scale, at about 0.9, still has some way to go.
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
    // At half time the linear x axis is at 0.5 and the InQuad y axis at 0.5 * 0.5 = 0.25. The
    // tolerance covers the time falling between frames.
    const Vec3 s = panel->card->transform()->localScale();
    EXPECT_NEAR(s.x, 0.5f, 0.03f);
    EXPECT_NEAR(s.y, 0.25f, 0.03f);
}

TEST_F(PanelAnimTest, NoneStartsNothingAndRaisesNothing) {
    int completed = 0;
    // Counted before the panel is shown, so even a fade started by Show would raise the number.
    // The callback leaves animIn at its default, which is the None case.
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
    // The exit is shorter than the entry: 1080 / 4 = 270, against a full 1080 on the way in. The
    // root keeps this offset while hidden, which the next Show has to undo.
    EXPECT_NEAR(root->localPosition().x, 270.f, 1e-3f) << "a quarter screen to the right";

    // Changes the entry on the live panel. A fade never writes the position, so the root would
    // stay at 270 unless showing the panel first reset it.
    panel->panelAnimator->animIn = AnimInType::FadeAlpha;
    Show(UiPanelType::PopupSetting);
    EXPECT_EQ(root->localPosition(), Vec3(0.f)) << "an entry that does not move still starts at rest";
}

TEST_F(PanelAnimTest, RealTimeAnimationsRunWhileTheGameIsPaused) {
    for (bool unscaled : {true, false}) {
        SCOPED_TRACE(unscaled);
        TearDown();
        SetUp();
        // Set after SetUp and before the panel is shown, so the whole entry runs with game time
        // stopped.
        Time::SetTimeScale(0.f);
        TestPanel* panel = ShowWith({.card = true, .anim = [unscaled](PanelAnim& a) {
                                         a.animIn = AnimInType::FromTop;
                                         a.unscaleTime = unscaled;
                                     }});
        RunFor(0.5f);
        const float y = panel->card->transform()->localPosition().y;
        // With scaled time the card is still placed at its start but never advances, so it stays
        // at 2220 off the screen.
        if (unscaled)
            EXPECT_NEAR(y, 0.f, 1e-3f);
        else
            EXPECT_FLOAT_EQ(y, 2220.f);
    }
}

// Shown again halfway through its exit, a panel stays up, at rest and fully opaque: the stopped
// exit neither hides it later nor leaves the card off its place or shrunk.
TEST_F(PanelAnimTest, ShownAgainMidExitAPanelComesBackToRestAndStaysUp) {
    struct Case {
        const char* what;
        bool card;
        AnimInType in;
        AnimOutType out;
    };
    const Case cases[] = {
        {"card slide", true, AnimInType::FromTop, AnimOutType::ToBot},
        {"card scale", true, AnimInType::FromScale, AnimOutType::ToScale},
        {"fade", true, AnimInType::FadeAlpha, AnimOutType::FadeAlpha},
        {"root slide", false, AnimInType::FromLeft, AnimOutType::ToRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        int entries = 0;
        TestPanel* panel = ShowWith({.card = c.card, .anim = [&](PanelAnim& a) {
                                         a.animIn = c.in;
                                         a.animOut = c.out;
                                         // Only the scale exit uses this. Ending at 0.5 makes a
                                         // card left part-way shrunk show up in the final scale
                                         // check.
                                         a.targetScale = 0.5f;
                                         a.animInCompletedEvent.AddListener([&] { ++entries; });
                                     }});
        RunFor(0.5f);
        ASSERT_EQ(entries, 1);
        panel->Close();
        // Less than half of the 0.35 s exit, so each kind of exit is caught while running.
        RunFor(0.15f);
        ASSERT_TRUE(Shown(panel)) << "the exit is still running";
        ASSERT_EQ(Show(UiPanelType::PopupSetting), panel);
        // Long enough for both the rest of the old exit and the whole new entry, so a late hide or
        // a tween still writing the old values would be seen.
        RunFor(1.f);
        EXPECT_TRUE(Shown(panel));
        // One completion for the first entry and one for the second. The interrupted exit adds
        // none.
        EXPECT_EQ(entries, 2);
        EXPECT_EQ(Alpha(panel), 1.f);
        Transform* moving = c.card ? panel->card->transform() : panel->transform();
        EXPECT_NEAR(glm::length(moving->localPosition()), 0.f, 1e-3f);
        EXPECT_EQ(moving->localScale(), Vec3(1.f));
    }
}

// Closed halfway through its entry, the panel leaves from where the entry would have ended and
// is hidden when the exit ends.
TEST_F(PanelAnimTest, ClosedMidEntryAPanelLeavesAndIsHidden) {
    TestPanel* panel = ShowWith({.card = true, .anim = [](PanelAnim& a) {
                                     a.animIn = AnimInType::FromTop;
                                     a.animOut = AnimOutType::ToScale;
                                     a.targetScale = 0.5f;
                                 }});
    RunFor(0.1f);
    panel->Close();
    // The scale exit does not move the card, so Close has to finish the slide at once. Otherwise
    // the card would shrink wherever the 0.1 s of entry had left it.
    EXPECT_NEAR(panel->card->transform()->localPosition().y, 0.f, 1e-3f)
        << "the card starts its exit at rest";
    // Checks 0.2 s into the exit, then 0.4 s, on either side of its end.
    RunFor(0.2f);
    EXPECT_TRUE(Shown(panel));
    RunFor(0.2f);
    EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(panel->card->transform()->localScale(), Vec3(0.5f, 0.5f, 1.f));
}

}  // namespace

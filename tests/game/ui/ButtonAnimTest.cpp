// Button press animation and click sound, non-interactable buttons, and ZEButton's show and hide.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"
#include "support/EngineFixture.h"

namespace {

// Builds one real button on a canvas and drives it with pointer events at its centre, so a test
// passes through hit testing, animation, click and sound together.
class ButtonAnimTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ui = engine->AddSystem(std::make_unique<UiSystem>(Vec2(1080.f, 1920.f)));
        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        button = PanelBuilder::Button("Play", canvas->transform(), "PLAY", Vec2(400.f, 150.f), Vec2(0.f),
                                      Colors::white, Colors::black);
        anim = button->GetComponent<ButtonAnim>();
        button->onClick.AddListener([this] { ++clicks; });
        // The layout must run before the centre is read, or the button's screen rectangle would
        // not be worked out yet and the pointer could miss it.
        ui->LayoutNow();
        centre = RectTransform::Of(button->gameObject())->ScreenRect().center();
        // The buffer is static and outlives a test, so a sound left by an earlier one would make
        // Sounded() true.
        AudioAssistant::MixBuffer.clear();
    }
    // Looks at the effects asked for, not at playback; the fixture sets up no audio player of its
    // own.
    bool Sounded() const {
        const auto& played = AudioAssistant::MixBuffer;
        return std::find(played.begin(), played.end(), TypeSound::Button) != played.end();
    }
    Vec3 Scale() const { return button->transform()->localScale(); }

    UiSystem* ui = nullptr;
    ZEButton* button = nullptr;
    ButtonAnim* anim = nullptr;
    Vec2 centre{0.f};
    int clicks = 0;
};

TEST_F(ButtonAnimTest, PressShrinksTheButtonAndTheReleaseClicksAndSounds) {
    ASSERT_EQ(button->buttonAnim.get(), anim);
    EXPECT_EQ(button->transition(), SelectableTransition::None) << "the animation replaces the colour tint";

    ui->HandlePointer(0, PointerPhase::Down, centre);
    // The shrink is a tween, so the scale reaches 0.95 only after the full press time. Only x and
    // y move; z stays at exactly 1.
    RunFor(anim->pressAnimTime);
    EXPECT_NEAR(Scale().x, 0.95f, 1e-4f);
    EXPECT_NEAR(Scale().y, 0.95f, 1e-4f);
    EXPECT_EQ(Scale().z, 1.f);
    EXPECT_FALSE(Sounded()) << "the sound is for the release";
    EXPECT_EQ(clicks, 0);

    ui->HandlePointer(0, PointerPhase::Up, centre);
    // Sound and click are checked with no frame in between: both happen inside the Up event, and
    // only the return to full size takes time.
    EXPECT_TRUE(Sounded());
    EXPECT_EQ(clicks, 1);
    RunFor(anim->releaseAnimTime);
    EXPECT_NEAR(Scale().x, 1.f, 1e-4f);
}

TEST_F(ButtonAnimTest, AReleaseAwayFromTheButtonStillSoundsButDoesNotClick) {
    ui->HandlePointer(0, PointerPhase::Down, centre);
    // The move ends far outside the 150-high button. The release still goes to the button that was
    // pressed, which is why it sounds, but a click also needs the pointer to be over it.
    ui->HandlePointer(0, PointerPhase::Move, centre + Vec2(0.f, 600.f));
    ui->HandlePointer(0, PointerPhase::Up, centre + Vec2(0.f, 600.f));
    EXPECT_TRUE(Sounded());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonAnimTest, ANonInteractableButtonNeitherAnimatesNorSoundsNorClicks) {
    struct Case {
        const char* what;
        std::function<void(ZEButton&)> disable;
    };
    // Interactability can be lost on the button itself or through its CanvasGroup, and both must
    // block the press as well as the release.
    for (const Case& c :
         {Case{"button", [](ZEButton& b) { b.SetInteractable(false); }},
          Case{"group", [](ZEButton& b) { b.GetComponent<CanvasGroup>()->SetInteractable(false); }}}) {
        SCOPED_TRACE(c.what);
        // Rebuilding by hand gives each case a fresh button, so nothing disabled in the first
        // carries over. SetUp() replaces the button, anim and ui pointers, and the framework's own
        // TearDown() then clears the last set.
        TearDown();
        SetUp();
        c.disable(*button);
        ui->HandlePointer(0, PointerPhase::Down, centre);
        RunFor(anim->pressAnimTime);
        EXPECT_EQ(Scale(), Vec3(1.f));
        ui->HandlePointer(0, PointerPhase::Up, centre);
        EXPECT_FALSE(Sounded());
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(ButtonAnimTest, HideDeactivatesAtOnceUnlessAnAnimationPlays) {
    button->Hide(true);
    EXPECT_FALSE(button->gameObject()->activeSelf()) << "instant";
    button->Show(true);
    EXPECT_TRUE(button->gameObject()->activeSelf());

    button->Hide(false);
    EXPECT_FALSE(button->gameObject()->activeSelf()) << "hideAnimType None completes at once";

    // With a real hide animation the object has to stay active while it fades and is switched off
    // only at the end.
    anim->hideAnimType = HideAnimType::FadeOut;
    button->Show(false);
    button->Hide(false);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    // The extra frame carries the run past the end of the tween, where the deactivation happens.
    RunFor(anim->hideAnimTime + kFrame);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    // A finished fade leaves the alpha at 0, so the next show has to bring it back.
    EXPECT_EQ(button->GetComponent<CanvasGroup>()->alpha(), 0.f);

    anim->showAnimType = ShowAnimType::FromScale;
    anim->initScale = 0.5f;
    button->Show(false);
    // The start state is applied in the Show() call itself, before any frame, so the button does
    // not flash at full size first.
    EXPECT_EQ(button->GetComponent<CanvasGroup>()->alpha(), 0.f);
    EXPECT_EQ(Scale(), Vec3(0.5f));
    RunFor(anim->showAnimTime + kFrame);
    EXPECT_EQ(Scale(), Vec3(1.f));
    EXPECT_EQ(button->GetComponent<CanvasGroup>()->alpha(), 1.f);
}

// An instant show while a hide is still running keeps the button: the hide's end must not switch
// it off later, nor leave it faded or shrunk.
TEST_F(ButtonAnimTest, AnInstantShowStopsAHideStillRunning) {
    for (HideAnimType type : {HideAnimType::FadeOut, HideAnimType::ToScale}) {
        SCOPED_TRACE(static_cast<int>(type));
        anim->hideAnimType = type;
        // Restores the button between passes, so the second hide type starts from a visible,
        // full-size button.
        button->Show(true);
        button->Hide(false);
        // Stopping halfway leaves the button partly faded or shrunk, a state that the instant show
        // must undo.
        RunFor(anim->hideAnimTime * 0.5f);
        button->Show(true);
        // Runs for longer than the interrupted hide had left, so a completion still pending would
        // have fired by now.
        RunFor(anim->hideAnimTime + kFrame);
        EXPECT_TRUE(button->gameObject()->activeSelf());
        EXPECT_EQ(button->GetComponent<CanvasGroup>()->alpha(), 1.f);
        EXPECT_EQ(Scale(), Vec3(1.f));
    }
}

TEST(ZEButtonAlone, WithoutAButtonAnimShowAndHideAreImmediate) {
    // This test has no fixture, so it makes its own engine, which must exist before the first
    // object is created and outlives it.
    Engine engine;
    GameObject* go = GameObject::Create("Button");
    auto* button = go->AddComponent<ZEButton>();
    EXPECT_EQ(button->buttonAnim, nullptr);
    // An animated hide is asked for, but with no ButtonAnim to play it the change is complete when
    // the call returns.
    button->Hide(false);
    EXPECT_FALSE(go->activeSelf());
    button->Show(false);
    EXPECT_TRUE(go->activeSelf());
}

}  // namespace

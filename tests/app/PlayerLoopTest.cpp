// The player's own loop (PlayerLoop) on SDL's dummy video driver, fed synthesized SDL events:
// what a player's mouse, fingers, keys and gamepad do in the window, with no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/sandbox/ScreensSandbox.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/sdl/PlayerLoop.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/autoplay/CollectAutopilot.h"
#include "game/autoplay/HiderAutopilot.h"
#include "game/autoplay/HunterAutopilot.h"
#include "game/autoplay/MatchRunner.h"
#include "game/bots/BotHunter.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerHunter.h"
#include "game/characters/PlayerMovement.h"
#include "game/collect/CollectGameController.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"
#include "game/match/GameController.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PlayerSettings.h"
#include "game/ui/PopupConsent.h"
#include "game/ui/PopupMessage.h"
#include "game/ui/PopupRate.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/RoleSelectedScreen.h"
#include "game/ui/SelectRoleScreen.h"
#include "game/ui/ZEButton.h"
#include "sdk/AdCard.h"
#include "support/GameFixture.h"

namespace {
class PlayerLoopTest : public GameFixture {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        GameFixture::SetUp();
        ui = engine->GetSystem<UiSystem>();
        ui->SetFollowWindow(true);
        MainLoopSettings settings;
        settings.fixedStep = true;  // virtual time: one 1/60 s step per frame, no waiting
        std::string error;
        loop = PlayerLoop::Open(*engine, settings, error);
        ASSERT_TRUE(loop) << error;
    }
    void TearDown() override {
        if (loop) loop->Finish();
        loop.reset();
        // The platform's state is the process's: the next test starts headless on a phone.
        Application::SetHeadless(true);
        Screen::SetNativeSize(1080, 2340);
        GameFixture::TearDown();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(loop->Frame());
    }
    bool FramesUntil(const std::function<bool()>& done, int most = 3000) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            if (!loop->Frame()) return false;
        }
        return done();
    }

    // SDL speaks window points with y down; on the dummy driver points are pixels.
    static SDL_Event MouseButton(Uint32 type, Vec2 at, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(static_cast<float>(Screen::nativeHeight()) - at.y);
        return e;
    }
    static SDL_Event MouseMotion(Vec2 at, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(static_cast<float>(Screen::nativeHeight()) - at.y);
        return e;
    }
    static SDL_Event Finger(Uint32 type, Vec2 at, SDL_FingerID finger = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = at.x / static_cast<float>(Screen::nativeWidth());
        e.tfinger.y = 1.f - at.y / static_cast<float>(Screen::nativeHeight());
        e.tfinger.pressure = 1.f;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        return e;
    }
    static SDL_Event PadButton(Uint32 type, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = 42;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    static SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 42;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        return e;
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // A key pressed in one frame and let go in the next, as a quick hand does.
    void Tap(SDL_Keycode key) {
        Push(Key(SDL_KEYDOWN, key));
        Frames(1);
        Push(Key(SDL_KEYUP, key));
        Frames(1);
    }

    // The game with the settings popup open over its first level, as --sandbox popups shows it.
    void OpenSettingPopup() {
        SandboxOptions options;
        options.dataFolder = dataFolder;
        options.popup = "setting";
        ASSERT_TRUE(ScreensSandbox::BuildPopups(options));
        ASSERT_TRUE(FramesUntil([] { return static_cast<bool>(PopupSetting::Instance()); }));
        // In the window the first start's app-open ad covers everything for a few seconds.
        ASSERT_TRUE(FramesUntil([] { return !AdCard::Current(); }));
        Frames(60);  // the popup's entry animation
    }
    static Vec2 Centre(const Component* c) {
        return RectTransform::Of(c->gameObject())->ScreenRect().center();
    }
    static bool Under(const Component* c, const Component* panel) {
        for (const Transform* t = c->transform(); t; t = t->parent())
            if (t == panel->transform()) return true;
        return false;
    }
    Selectable* Focused() { return ui->navigator().focused(); }
    // Whether a finger would press `path` now: shown, and nothing over it (the loading overlay,
    // the first start's ad, a popup).
    bool Pressable(std::string_view path) { return Pressable(UiQuery::Find(path)); }
    bool Pressable(GameObject* go) {
        return go && UiQuery::IsVisible(go) &&
               UiSystem::HandlerOf(ui->Raycast(RectTransform::Of(go)->ScreenRect().center()),
                                   kPointerClick) == go;
    }
    // Whether `go` has come to rest: no tween moves or scales it or any panel it sits in (a
    // card still sliding in is not where a finger aims at it).
    static bool AtRest(GameObject* go) {
        if (!go) return false;
        for (const Transform* t = go->transform(); t; t = t->parent())
            if (Tweens::IsTweening(t)) return false;
        return true;
    }
    // Pressable and at rest: where a player's finger would go for it.
    bool ReadyToTap(std::string_view path) { return ReadyToTap(UiQuery::Find(path)); }
    bool ReadyToTap(GameObject* go) { return Pressable(go) && AtRest(go); }
    void TapOn(std::string_view path) {
        const Vec2 at = RectTransform::Of(UiQuery::Find(path))->ScreenRect().center();
        Push(Finger(SDL_FINGERDOWN, at));
        Frames(1);
        Push(Finger(SDL_FINGERUP, at));
        Frames(1);
    }
    // Tab until `target` has the focus; false when a whole round missed it.
    bool TabTo(const Selectable* target) {
        for (int i = 0; i < 12 && Focused() != target; ++i) Tap(SDLK_TAB);
        return Focused() == target;
    }

    std::unique_ptr<PlayerLoop> loop;
    UiSystem* ui = nullptr;
};

TEST_F(PlayerLoopTest, TabMovesTheFocusOverThePopupsButtonsAndEnterPressesIt) {
    OpenSettingPopup();
    auto popup = PopupSetting::Instance();
    const std::vector<Selectable*> candidates = UiNavigator::Candidates(*ui);
    ASSERT_GE(candidates.size(), 4u);
    for (Selectable* b : candidates)
        EXPECT_TRUE(Under(b, popup.get())) << b->gameObject()->name() << " lies under the popup's backdrop";
    EXPECT_EQ(candidates.front(), static_cast<Selectable*>(popup->soundButton.get()))
        << "reading order starts at the top";

    Tap(SDLK_TAB);
    EXPECT_EQ(Focused(), static_cast<Button*>(popup->soundButton.get()));
    Push(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    Tap(SDLK_TAB);
    Push(Key(SDL_KEYUP, SDLK_LSHIFT));
    EXPECT_EQ(Focused(), static_cast<Button*>(popup->closeButton.get())) << "Shift+Tab goes back, wrapping";

    int soundClicks = 0;
    popup->soundButton->onClick.AddListener([&] { ++soundClicks; });
    ASSERT_TRUE(TabTo(popup->soundButton.get()));
    Push(Key(SDL_KEYDOWN, SDLK_SPACE));
    Frames(2);
    EXPECT_EQ(soundClicks, 0) << "a held key is a held finger: the click comes on release";
    Push(Key(SDL_KEYUP, SDLK_SPACE));
    Frames(1);
    EXPECT_EQ(soundClicks, 1);

    ASSERT_TRUE(TabTo(popup->closeButton.get()));
    Tap(SDLK_RETURN);
    EXPECT_FALSE(PopupSetting::Instance()) << "Enter pressed OK";
    Frames(60);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Focused(), nullptr) << "the focus went with its panel";
}

TEST_F(PlayerLoopTest, EscAndTheGamepadsBCloseTheTopPopupButNotOneWaitingForAnAnswer) {
    OpenSettingPopup();
    auto gui = Singleton<GUIManager>::Instance();
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(PopupSetting::Instance());
    EXPECT_EQ(gui->GetTopPopup(), nullptr);

    PopupSetting::Show();
    Frames(30);
    ASSERT_TRUE(PopupSetting::Instance());
    Push(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
    Frames(1);
    Push(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B));
    Frames(1);
    EXPECT_FALSE(PopupSetting::Instance()) << "B is the gamepad's back";

    PopupConsent::Show({});
    Frames(30);
    ASSERT_EQ(gui->GetTopPopup(), PopupConsent::Instance().get());
    Tap(SDLK_ESCAPE);
    EXPECT_EQ(gui->GetTopPopup(), PopupConsent::Instance().get()) << "the consent question needs an answer";

    // The gamepad's A presses what the d-pad focused, as Enter does.
    Push(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    Frames(1);
    Push(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    Frames(1);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_TRUE(Under(Focused(), PopupConsent::Instance().get()));
    Push(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    Frames(1);
    Push(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    Frames(1);
    EXPECT_EQ(gui->GetTopPopup(), nullptr) << "an answer closes it";
}

// The back key on panels whose own way back is a control: it presses that control, so what the
// control does (a callback, a logged cancel, the match going on) happens as under a finger; the
// gamepad's B is the same key.
TEST_F(PlayerLoopTest, TheBackKeyPressesThePanelsOwnWayBack) {
    OpenSettingPopup();
    Tap(SDLK_ESCAPE);
    ASSERT_FALSE(PopupSetting::Instance());
    struct Case {
        const char* what;
        SDL_Keycode key;                // SDLK_UNKNOWN: the gamepad's B
        std::function<Button*()> open;  // shows the panel, answers its back control
        std::function<bool()> done;
    };
    bool retried = false;
    const Case cases[] = {
        {"a message's one answer runs its action (a failed map's retry)", SDLK_ESCAPE,
         [&]() -> Button* {
             PopupMessage::Show("OOPS!", "The map could not be loaded.", "RETRY", [&] { retried = true; });
             return PopupMessage::Instance()->button.get();
         },
         [&] { return retried && !PopupMessage::Instance(); }},
        {"the rate popup's Later is its cancel", SDLK_UNKNOWN,
         []() -> Button* {
             PopupRate::Show();
             return PopupRate::Instance()->cancelButton.get();
         },
         [] { return !PopupRate::Instance(); }},
        {"the role choice's no thanks lets the match pick the prop", SDLK_ESCAPE,
         []() -> Button* {
             SelectRoleScreen::Show();
             return SelectRoleScreen::Instance()->refuseButton.get();
         },
         [] { return static_cast<bool>(RoleSelectedScreen::Instance()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button* control = c.open();
        ASSERT_NE(control, nullptr);
        int clicks = 0;
        control->onClick.AddListener([&] { ++clicks; });
        ASSERT_TRUE(FramesUntil([&] { return ReadyToTap(control->gameObject()); }, 600));
        if (c.key == SDLK_UNKNOWN) {
            Push(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
            Frames(1);
            Push(PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B));
            Frames(1);
        } else {
            Tap(c.key);
        }
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(c.done());
        Frames(60);
    }
}

// The main screen's name field is tapped or tabbed to like any button, and typed into.
TEST_F(PlayerLoopTest, TheNameFieldTakesATapAndTheTabKey) {
    OpenSettingPopup();
    Tap(SDLK_ESCAPE);
    auto main = MainScreen::Instance();
    ASSERT_TRUE(main && main->nameInput);
    InputField* field = main->nameInput.get();
    ASSERT_TRUE(FramesUntil([&] { return ReadyToTap("MainScreen/Bottom/NameInput"); }));

    TapOn("MainScreen/Bottom/NameInput");
    EXPECT_EQ(ui->focusedField(), field) << "a finger on the box starts typing";
    Tap(SDLK_ESCAPE);
    EXPECT_EQ(ui->focusedField(), nullptr) << "Esc ends the edit";
    EXPECT_TRUE(MainScreen::Instance()) << "and goes no further";

    ASSERT_TRUE(TabTo(field));
    Tap(SDLK_RETURN);
    ASSERT_EQ(ui->focusedField(), field) << "Enter on the focused field starts typing";
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Zoe");
    Push(text);
    Frames(1);
    Tap(SDLK_RETURN);
    EXPECT_EQ(ui->focusedField(), nullptr);
    EXPECT_TRUE(field->text().ends_with("Zoe"));
    EXPECT_EQ(FindFirstObjectOfType<GameManager>()->data.user.name, field->text());
}

// A game that ends before its --frames (a match's result) still shoots its last frame. The dummy
// driver draws nothing, so that shot is the one-line refusal and a failing exit, never a silent 0.
TEST_F(PlayerLoopTest, AGameThatEndsBeforeItsFramesStillShootsItsLastFrame) {
    loop->Finish();
    MainLoopSettings settings;
    settings.fixedStep = true;
    settings.frames = 600;
    settings.screenshotPath = (root / "last.png").string();
    int stepped = 0;
    settings.onFrame = [&](const TimelineFrame&) {
        if (++stepped == 10) engine->RequestQuit();
    };
    std::string error;
    loop = PlayerLoop::Open(*engine, settings, error);
    ASSERT_TRUE(loop) << error;
    while (loop->Frame()) {
    }
    EXPECT_EQ(stepped, 10) << "the frame that asked to end is the last";
    EXPECT_EQ(loop->Finish(), 1);
}

TEST_F(PlayerLoopTest, ATouchIsOneTapNotAlsoAMouseClick) {
    OpenSettingPopup();
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    auto popup = PopupSetting::Instance();
    int clicks = 0;
    popup->soundButton->onClick.AddListener([&] { ++clicks; });
    const Vec2 at = Centre(popup->soundButton.get());
    // The finger, and the mouse events SDL makes of a touch where its hint lets it.
    Push(Finger(SDL_FINGERDOWN, at));
    Push(MouseMotion(at, SDL_TOUCH_MOUSEID));
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, at, SDL_TOUCH_MOUSEID));
    Frames(1);
    EXPECT_EQ(input->touchCount(), 1);
    EXPECT_FALSE(input->GetMouseButton(0));
    Push(Finger(SDL_FINGERUP, at));
    Push(MouseButton(SDL_MOUSEBUTTONUP, at, SDL_TOUCH_MOUSEID));
    Frames(2);
    EXPECT_EQ(clicks, 1);

    // The real mouse still clicks.
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, at));
    Frames(1);
    Push(MouseButton(SDL_MOUSEBUTTONUP, at));
    Frames(1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PlayerLoopTest, AResizedWindowKeepsThePopupLaidOutAndPressable) {
    OpenSettingPopup();
    auto popup = PopupSetting::Instance();
    const Vec2 before = Centre(popup->closeButton.get()) / ui->screenSize();
    struct Size {
        int w, h;
        const char* what;
    };
    for (const Size& size : {Size{720, 1560, "taller, same shape"}, Size{900, 1000, "nearly square"}}) {
        SCOPED_TRACE(size.what);
        SDL_SetWindowSize(loop->window().window(), size.w, size.h);
        Frames(2);
        EXPECT_EQ(Screen::nativeWidth(), size.w);
        EXPECT_EQ(ui->screenSize(), Vec2(static_cast<float>(size.w), static_cast<float>(size.h)));
        for (Button* b : {popup->soundButton.get(), popup->closeButton.get()}) {
            const Rect r = RectTransform::Of(b->gameObject())->ScreenRect();
            EXPECT_TRUE(r.xMin() >= 0.f && r.yMin() >= 0.f && r.xMax() <= size.w && r.yMax() <= size.h)
                << b->gameObject()->name() << " stays on the screen";
        }
        if (size.w * 1170 == size.h * 540) {
            const Vec2 now = Centre(popup->closeButton.get()) / ui->screenSize();
            EXPECT_NEAR(now.x, before.x, 0.01f);
            EXPECT_NEAR(now.y, before.y, 0.01f);
        }
    }
    // A finger where OK now shows presses it.
    const Vec2 at = Centre(popup->closeButton.get());
    Push(Finger(SDL_FINGERDOWN, at));
    Frames(1);
    Push(Finger(SDL_FINGERUP, at));
    Frames(1);
    EXPECT_FALSE(PopupSetting::Instance());
}

// The ways a game leaves the player's sight: each is a save point; the two that take it away
// (a phone's background, a minimised window) pause it until it is back, a lost focus does not.
TEST_F(PlayerLoopTest, GoingToTheBackgroundPausesAndSaves) {
    OpenSettingPopup();
    auto* gm = FindFirstObjectOfType<GameManager>();
    ASSERT_NE(gm, nullptr);
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    auto window = [this](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(loop->window().window());
        e.window.event = static_cast<Uint8>(id);
        return e;
    };
    struct Case {
        const char* what;
        SDL_Event away, back;
        bool pauses;
    };
    const Case cases[] = {
        {"the phone's background", app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERFOREGROUND), true},
        {"a minimised window", window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED), true},
        {"another window taking the focus", window(SDL_WINDOWEVENT_FOCUS_LOST),
         window(SDL_WINDOWEVENT_FOCUS_GAINED), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsStore::Instance().DeleteKey("GameData");
        ASSERT_TRUE(PrefsStore::Instance().Save());
        Push(c.away);
        const uint64_t stepped = loop->framesStepped();
        Frames(3);
        EXPECT_EQ(loop->paused(), c.pauses);
        EXPECT_EQ(loop->framesStepped(), c.pauses ? stepped : stepped + 3) << "no frame runs while away";
        EXPECT_TRUE(PrefsStore::Instance().HasKey("GameData")) << "leaving is a save point";
        EXPECT_FALSE(PrefsStore::Instance().HasPendingChanges());
        AudioBackend& speaker = AudioSystem::Current()->backend();
        EXPECT_EQ(speaker.IsPaused(), c.pauses) << "no music plays on while away";
        Push(c.back);
        Frames(1);
        EXPECT_FALSE(loop->paused());
        EXPECT_FALSE(speaker.IsPaused());
        EXPECT_EQ(loop->framesStepped(), c.pauses ? stepped + 1 : stepped + 4);
    }
}

// In the window the sound goes to the audio device: every effect of the catalogue starts a voice
// on the effect source, and the music plays, both at the settings' volumes.
TEST_F(PlayerLoopTest, EveryEffectAndTheMusicPlayThroughTheAudioDeviceAtTheSettingsVolumes) {
    OpenSettingPopup();
    AudioSystem* audio = AudioSystem::Current();
    ASSERT_NE(audio, nullptr);
    EXPECT_STREQ(audio->backend().Name(), "SDL audio");
    auto player = AudioAssistant::Instance();
    ASSERT_TRUE(player && player->music && player->sfx);
    const SettingData* settings = PlayerSettings::Current();
    ASSERT_NE(settings, nullptr);
    const SoundConfig& cfg = FindFirstObjectOfType<ConfigManager>()->audioCfg;
    EXPECT_TRUE(player->music->isPlaying()) << "the first level's music";
    EXPECT_NEAR(player->music->volume(), cfg.volumeBgm * settings->musicVolume, 1e-4f);
    EXPECT_NEAR(player->sfx->volume(), cfg.volumeSfx * settings->soundVolume, 1e-4f);
    ASSERT_FALSE(cfg.listSfx.empty());
    for (const Sfx& sfx : cfg.listSfx) {
        Frames(3);  // a mixing window of its own
        // The device's thread mixes meanwhile and may end an older voice: the shot's own voice
        // is the one looked at, not a count.
        const AudioMixer::VoiceId before = audio->mixer().LastStarted();
        AudioAssistant::Shot(sfx.typeSound);
        const AudioMixer::VoiceId shot = audio->mixer().LastStarted();
        EXPECT_GT(shot, before) << ToString(sfx.typeSound) << " starts a voice";
        EXPECT_TRUE(audio->mixer().IsActive(shot)) << ToString(sfx.typeSound) << " is heard";
    }
}

// A new player's first start: the consent question, then the main screen, all by finger. The
// question comes in once the loading overlay has gone, not under it.
TEST_F(PlayerLoopTest, ATapOnTheMainScreensPlayButtonStartsTheMatch) {
    Boot();
    auto gui = Singleton<GUIManager>::Instance();
    bool seenLoading = false, askedUnderTheOverlay = false;
    ASSERT_TRUE(FramesUntil([&] {
        seenLoading = seenLoading || gui->IsLoadingShown();
        askedUnderTheOverlay = askedUnderTheOverlay || (PopupConsent::Instance() && gui->IsLoadingShown());
        return ReadyToTap("PopupConsent/Agree");
    }));
    EXPECT_TRUE(seenLoading);
    EXPECT_FALSE(askedUnderTheOverlay) << "the card slid in under the loading overlay";
    TapOn("PopupConsent/Agree");
    ASSERT_TRUE(FramesUntil([&] { return !PopupConsent::Instance() && ReadyToTap("MainScreen/Play"); }));
    auto controller = GameController::Instance();
    ASSERT_TRUE(controller);
    EXPECT_NE(controller->CurrentStateName(), "GameControllerStartState");
    TapOn("MainScreen/Play");
    EXPECT_EQ(controller->CurrentStateName(), "GameControllerStartState");
}

// The match command's game on a fresh save with the autopilot taken away once hiding begins:
// no one is asked for consent over the match (the save keeps it unanswered for the player's own
// start), and the player's own hand on the play screen's joystick moves the character.
TEST_F(PlayerLoopTest, AMouseDragOnTheLeftJoystickMovesTheCharacter) {
    Boot();
    LaunchOptions options;
    options.command = LaunchOptions::Command::Match;
    options.map = "house";
    MatchRunner* runner = App::StartMatchRunner(options);
    bool asked = false;
    ASSERT_TRUE(FramesUntil([&] {
        asked = asked || PopupConsent::Instance();
        auto c = GameController::Instance();
        return c && c->CurrentStateName() == "GameControllerHidingState";
    }));
    Frames(120);  // the start's load is long over
    EXPECT_FALSE(asked || PopupConsent::Instance()) << "the consent card stays over a match command";
    EXPECT_FALSE(FindFirstObjectOfType<GameManager>()->data.user.isConsentUpdated);
    if (HiderAutopilot* pilot = runner->Pilot()) Destroy(pilot->gameObject());
    Frames(2);

    ASSERT_TRUE(FramesUntil([] { return UiQuery::IsVisible("PlayScreen/Joystick"); }, 600));
    auto* stick = UiQuery::Find<VirtualJoystick>("PlayScreen/Joystick");
    ASSERT_NE(stick, nullptr);
    auto controller = GameController::Instance();
    ASSERT_TRUE(controller->player);
    Transform* body = controller->player->transform();
    const Vec3 start = body->position();
    Frames(30);
    EXPECT_LT(glm::length(body->position() - start), 0.05f) << "no hand, no movement";

    const Vec2 centre = Centre(stick->background());
    Push(MouseMotion(centre));
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, centre));
    Frames(1);
    Push(MouseMotion(centre + Vec2(0.f, 80.f)));
    Frames(60);
    EXPECT_GT(Input::GetAxis("Vertical"), 0.5f);
    const float moved = glm::length(body->position() - start);
    EXPECT_GT(moved, 1.f) << "a second pushed forward walks the character away";
    Push(MouseButton(SDL_MOUSEBUTTONUP, centre + Vec2(0.f, 80.f)));
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
}

// Each kind of match the player plays, from the match command's start with its autopilot taken
// away once the player may move: the keys, the gamepad's sticks and a finger on the on-screen
// sticks walk the character and turn the view through the window's own events.
struct MatchPhase {
    const char* name;
    LaunchOptions::Role role;
    bool collect;
};

class PlayerLoopMatchTest : public PlayerLoopTest, public ::testing::WithParamInterface<MatchPhase> {
protected:
    // Until the player may move, then the autopilot goes; false when that never came.
    bool StartWithoutPilot() {
        Boot();
        LaunchOptions options;
        options.command = LaunchOptions::Command::Match;
        options.map = "house";
        options.role = GetParam().role;
        options.collectMode = GetParam().collect;
        MatchRunner* runner = App::StartMatchRunner(options);
        const bool ready = FramesUntil(
            [&] {
                if (GetParam().collect) {
                    auto c = CollectGameController::Instance();
                    return c && c->player && c->player->Movement()->CanMove() &&
                           UiQuery::IsVisible("CollectModePlayScreen/Joystick");
                }
                auto c = GameController::Instance();
                if (GetParam().role == LaunchOptions::Role::Hunter)
                    return c && c->playerHunter && !c->playerHunter->IsGettingProp() &&
                           UiQuery::IsVisible("HunterPlayScreen/Joystick");
                return c && c->CurrentStateName() == "GameControllerHidingState" &&
                       UiQuery::IsVisible("PlayScreen/Joystick");
            },
            60 * 120);
        if (!ready) return false;
        if (auto* pilot = runner->Pilot()) Destroy(pilot->gameObject());
        if (auto* pilot = runner->HunterPilot()) Destroy(pilot->gameObject());
        if (auto* pilot = runner->CollectPilot()) Destroy(pilot->gameObject());
        // The patrol's eyes shut: what is looked at here is the hands, not whether it sees them.
        if (auto c = CollectGameController::Instance(); c && c->botHunter)
            if (Transform* eyes = c->botHunter->transform()->Find("ScanVolume"))
                eyes->gameObject()->SetActive(false);
        Frames(30);  // what the autopilot held lets go
        return true;
    }
    Transform* Body() {
        if (GetParam().collect) return CollectGameController::Instance()->player->Trans();
        auto c = GameController::Instance();
        return GetParam().role == LaunchOptions::Role::Hunter ? c->playerHunter->transform()
                                                              : c->player->transform();
    }
    const char* Screen() const {
        return GetParam().collect                               ? "CollectModePlayScreen"
               : GetParam().role == LaunchOptions::Role::Hunter ? "HunterPlayScreen"
                                                                : "PlayScreen";
    }
    Vec2 StickCentre(const char* stick) {
        auto* joystick = UiQuery::Find<VirtualJoystick>(std::string(Screen()) + "/" + stick);
        return joystick ? Centre(joystick->background()) : Vec2(-1.f);
    }
};

TEST_P(PlayerLoopMatchTest, KeysTheGamepadAndAFingerWalkAndTurnTheView) {
    ASSERT_TRUE(StartWithoutPilot());
    const Vec2 move = StickCentre("Joystick");
    ASSERT_GE(move.x, 0.f);
    struct Hand {
        const char* what;
        std::function<void()> down, up;
    };
    auto key = [](SDL_Keycode k) -> Hand {
        return {SDL_GetKeyName(k), [k] { Push(Key(SDL_KEYDOWN, k)); }, [k] { Push(Key(SDL_KEYUP, k)); }};
    };
    auto pad = [](const char* what, SDL_GameControllerAxis axis, Sint16 value) -> Hand {
        return {what, [=] { Push(PadAxis(axis, value)); }, [=] { Push(PadAxis(axis, 0)); }};
    };
    auto drag = [](const char* what, Vec2 from, Vec2 by, bool finger) -> Hand {
        return {
            what,
            [=] {
                Push(finger ? Finger(SDL_FINGERDOWN, from) : MouseButton(SDL_MOUSEBUTTONDOWN, from));
                Push(finger ? Finger(SDL_FINGERMOTION, from + by) : MouseMotion(from + by));
            },
            [=] {
                Push(finger ? Finger(SDL_FINGERUP, from + by) : MouseButton(SDL_MOUSEBUTTONUP, from + by));
            }};
    };
    // The view first: turning it is not a movement the collect mode's patrolling hunter sees.
    std::vector<Hand> looks = {key(SDLK_l), pad("the right stick right", SDL_CONTROLLER_AXIS_RIGHTX, 32767)};
    // Every play screen has a camera stick on its right side, over the movement stick's area.
    looks.push_back(
        drag("a finger right on the look stick", StickCentre("LookJoystick"), Vec2(90.f, 0.f), true));
    looks.push_back(
        drag("the mouse left on the look stick", StickCentre("LookJoystick"), Vec2(-90.f, 0.f), false));
    for (const Hand& hand : looks) {
        SCOPED_TRACE(hand.what);
        const Vec3 before = Camera::main()->transform()->forward();
        hand.down();
        Frames(30);
        hand.up();
        Frames(10);
        const Vec3 after = Camera::main()->transform()->forward();
        EXPECT_LT(glm::dot(glm::normalize(Vec2(before.x, before.z)), glm::normalize(Vec2(after.x, after.z))),
                  std::cos(glm::radians(5.f)))
            << "the view turns";
    }
    // Forward and back in turn, so that no wall stops a run of them.
    const Hand walks[] = {
        key(SDLK_w),
        key(SDLK_DOWN),
        pad("the left stick up", SDL_CONTROLLER_AXIS_LEFTY, -32767),
        pad("the left stick down", SDL_CONTROLLER_AXIS_LEFTY, 32767),
        drag("a finger up the move stick", move, Vec2(0.f, 90.f), true),
        drag("the mouse down the move stick", move, Vec2(0.f, -90.f), false),
    };
    for (const Hand& hand : walks) {
        SCOPED_TRACE(hand.what);
        const Vec3 start = Body()->position();
        hand.down();
        Frames(30);
        hand.up();
        Frames(10);
        EXPECT_GT(glm::length(Body()->position() - start), 0.5f) << "the character walks";
    }
}

INSTANTIATE_TEST_SUITE_P(Phases, PlayerLoopMatchTest,
                         ::testing::Values(MatchPhase{"Hider", LaunchOptions::Role::Hider, false},
                                           MatchPhase{"Hunter", LaunchOptions::Role::Hunter, false},
                                           MatchPhase{"Collect", LaunchOptions::Role::Hider, true}),
                         [](const auto& phase) { return std::string(phase.param.name); });
}  // namespace

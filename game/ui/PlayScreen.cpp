/*
 * Runs the hider's screen from opening to the end of the hiding phase. Show opens the panel and
 * hands the prop name to Init, which puts the widgets back to their starting state and starts the
 * title, whose end pops the call to hide. The countdown and the hide button both end in PropHide,
 * which moves the match on, logs the hide time and may ask for an ad. Level() decides between
 * first-level and later behaviour throughout. Build makes the widget tree these methods work on,
 * and its button handlers, like the delayed calls, hold a Ref and test it before use.
 */
#include "game/ui/PlayScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/characters/CharacterEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MapConfig.h"
#include "game/match/GameController.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacement.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticParam.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/MovementTut.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/Timer.h"
#include "game/ui/ZEButton.h"

void PlayScreen::Show(const std::string& propName) {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init(propName);
}

// Drops the static reference, so Instance() is empty once the screen has gone.
void PlayScreen::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

void PlayScreen::RegisterEvent() {
    if (auto* ev = CharacterEvents::Instance()) {
        ev->OnPlayerStartMove.AddListener(this, &PlayScreen::HideHideBtn);
        ev->OnPlayerStopMove.AddListener(this, &PlayScreen::ShowHideBtn);
    }
}

// Takes off exactly the two pairs that RegisterEvent adds. A listener added there needs its line
// here too, or it would still point at this screen.
void PlayScreen::UnregisterEvent() {
    if (auto* ev = CharacterEvents::Existing()) {
        ev->OnPlayerStartMove.RemoveListener(this, &PlayScreen::HideHideBtn);
        ev->OnPlayerStopMove.RemoveListener(this, &PlayScreen::ShowHideBtn);
    }
}

// Without a game manager the level counts as 1, so the screen falls back to its first-level form:
// no re-roll, and no hide button on standing still.
int PlayScreen::Level() {
    auto gm = Singleton<GameManager>::Instance();
    return gm ? gm->data.user.level : 1;
}

void PlayScreen::Init(const std::string& propName) {
    // Both sticks are let go so that a drag from before this Init does not carry over into the new
    // round.
    if (joystick) joystick->Release();
    if (lookJoystick) lookJoystick->Release();
    if (timer) timer->Init(false);
    if (hideText) {
        // The kill comes first: a pop still running from an earlier showing would write the scale
        // again after it is set to 0.
        Tweens::Kill(hideText.get());
        hideText->SetLocalScale(Vec3(0.f));
    }
    Ref<PlayScreen> self(this);
    // The title stays for 2 s and is given 0.5 s to shrink, so the call to hide starts about 2.5 s
    // of real time after Init.
    ShowTitle(propName, kTitleSeconds, [self] {
        if (self) self->PopHideText();
    });
    const int level = Level();
    // The button starts hidden at every level. ShowHideBtn brings it back from level 2 on,
    // ForceShowHideBtn at any level.
    if (hideButton) hideButton->Hide(true);
    if (tutBg) tutBg->SetActive(false);
    if (tut) {
        tut->SetActive(level == 1);
        // The hint reacts afresh each first level.
        if (auto* hint = tut->GetComponent<MovementTut>()) {
            hint->SetEnabled(level == 1);
            if (hint->canvasGroup) {
                // A tween left on the group would go on changing the alpha after it is set back to
                // 1.
                Tweens::Kill(hint->canvasGroup.get());
                hint->canvasGroup->SetAlpha(1.f);
            }
        }
    }
    if (reRollButton) {
        if (level > 1)
            reRollButton->Show(true);
        else
            reRollButton->Hide(true);
    }
}

void PlayScreen::PopHideText() {
    if (!hideText) return;
    Tweens::Kill(hideText.get());
    // Grows for 0.5 s, holds for 1 s and shrinks for 0.5 s, 2 s in all, ending at scale 0 as it
    // began. The whole sequence is targeted at hideText, so the Kill calls here and in Init drop
    // it in one go.
    Tweens::Sequence()
        .Append(Tweens::Scale(hideText.get(), Vec3(1.f), kPopSeconds).SetEase(Ease::OutBack))
        .AppendInterval(kHideTextHoldSeconds)
        .Append(Tweens::Scale(hideText.get(), Vec3(0.f), kPopSeconds).SetEase(Ease::InBack))
        .SetTarget(hideText.get());
}

void PlayScreen::ShowTitle(const std::string& propName, float hideDelay, std::function<void()> onStartHide) {
    // Both delayed calls below carry kTitleId, so this drops whichever is pending. A title shown
    // early thus cancels the previous title's hide together with its onStartHide, and the old
    // timer cannot shrink the new title.
    Tweens::Kill(kTitleId);
    if (propNameText) propNameText->SetText(propName);
    for (const Ref<Transform>& title : titles) {
        if (!title) continue;
        Tweens::Kill(title.get());
        // Starting from 0 makes a re-rolled name pop in afresh, even while the old title is still
        // up.
        title->SetLocalScale(Vec3(0.f));
        Tweens::Scale(title.get(), Vec3(1.f), kPopSeconds).SetEase(Ease::OutBack);
    }
    Ref<PlayScreen> self(this);
    // Two steps on real time: at hideDelay the titles begin to shrink, and kPopSeconds later
    // onStartHide runs. With a delay of 2 s that is at 2 s and 2.5 s.
    Tweens::DelayedCall(
        hideDelay,
        [self, onStartHide = std::move(onStartHide)] {
            if (!self) return;
            for (const Ref<Transform>& title : self->titles) {
                if (!title) continue;
                // The pop-in may still be running, for instance when hideDelay is shorter than
                // kPopSeconds, and two tweens must not drive one scale.
                Tweens::Kill(title.get());
                Tweens::Scale(title.get(), Vec3(0.f), kPopSeconds).SetEase(Ease::InBack);
            }
            // What comes next takes the title's place once the title has gone, not over it.
            if (onStartHide)
                Tweens::DelayedCall(kPopSeconds, std::move(onStartHide), /*ignoreTimeScale=*/true)
                    .SetId(kTitleId);
        },
        /*ignoreTimeScale=*/true)
        .SetId(kTitleId);
}

// On level 1 moving and stopping leave the button alone, so the one that ForceShowHideBtn brought
// up stays.
void PlayScreen::HideHideBtn() {
    if (Level() > 1 && hideButton) hideButton->Hide(true);
}

void PlayScreen::ShowHideBtn() {
    if (Level() > 1 && hideButton) hideButton->Show(false);
}

// Shows the button directly, since ShowHideBtn would refuse at level 1. The sticks are released
// because a drag may have begun before the backdrop came up.
void PlayScreen::ForceShowHideBtn() {
    if (tutBg) tutBg->SetActive(true);
    if (joystick) joystick->Release();
    if (lookJoystick) lookJoystick->Release();
    if (hideButton) hideButton->Show(false);
}

// The end of the countdown takes the same path as the button. Without a timer nothing is started,
// and the button is this screen's only way to end the phase.
void PlayScreen::StartCountDown(int time) {
    if (!timer) return;
    Ref<PlayScreen> self(this);
    timer->StartTimer(time, [self] {
        if (self) self->PropHide();
    });
}

void PlayScreen::PropHide() {
    // The test compares the state's name as text, so renaming that state means changing this
    // string as well; otherwise every press would return here.
    auto controller = GameController::Instance();
    // Only a hiding phase ends here: a second press (or a countdown finishing behind a press)
    // reports nothing more.
    if (!controller || controller->CurrentStateName() != "GameControllerHidingState") return;
    if (tutBg) tutBg->SetActive(false);
    // Read before the search begins: the phase's end closes this screen and stops the timer.
    const int counted = timer ? timer->CountedTime() : 0;
    // Copied out before EndHiding for the log call after it. Without a map config the name is
    // empty.
    const std::string mapName = controller->mapConfig ? controller->mapConfig->mapName : "";
    controller->EndHiding();
    // The event name is the map name as VerifyNaming returns it plus "_HideTime". The time is
    // rounded down: 13 counted seconds are reported as 10, and 4 as 0.
    AnalyticManager::LogEvent(AnalyticManager::VerifyNaming(mapName) + kHideTimeSuffix, AnalyticParam::time,
                              std::to_string(ReportedHideTime(counted)));
    auto remote = Singleton<RemoteConfigManager>::Instance();
    const float interval =
        remote ? remote->interAdsShowInterval : RemoteConfigManager::kDefaultInterAdsShowInterval;
    // The controller is tested again because EndHiding has run since the first test. A match
    // shorter than the interval shows no ad here.
    if (controller && controller->TimeFromStart() >= interval)
        if (auto ads = Singleton<AdManager>::Instance())
            ads->ShowInterstitialAd(AdPlacement::PlayerHide, false);
}

void PlayScreen::ReRoll() {
    auto ads = Singleton<AdManager>::Instance();
    if (!ads) return;
    Ref<PlayScreen> self(this);
    // The swap happens inside the ad's callback, so without an ad manager nothing changes. The
    // controller is looked up when the callback runs, not when the button is pressed, and the prop
    // is re-rolled even if this screen has gone by then; only the title needs the screen.
    ads->ShowRewardedAds(AdPlacement::ChangeProp, [self] {
        auto controller = GameController::Instance();
        const std::string name = controller ? controller->ReRoll() : "";
        if (self) self->ShowTitle(name, kTitleSeconds, nullptr);
    });
}

// --- template ---------------------------------------------------------------------------

namespace {
const Color kHide = Colors::FromHex(0x4cc46a);
const Color kHideShade = Colors::FromHex(0x2f8f48);
const Color kReRoll = Colors::FromHex(0xb07cff);
const Color kReRollShade = Colors::FromHex(0x6f45c0);
const Color kDim = Colors::FromHex(0x000000, 0.45f);
// The hint's arrows and plate are placed from the stick's size, so they follow when that size
// changes.
constexpr float kStickSize = PanelBuilder::kMoveStickSize;

// A small "AD" tag on a button's top-right corner: the button costs a rewarded ad.
void AdTag(ZEButton* button, Vec2 buttonSize) {
    using P = PanelBuilder::Palette;
    Image* ad = UiFactory::CreateImage("Ad", button->transform(), P::accent);
    ad->rectTransform()->SetSizeDelta(Vec2(70.f, 46.f));
    // Measured from the button's centre. For the 300 x 130 re-roll button this gives (132, 59), so
    // the 70 x 46 tag sticks out 17 past the right and top edges.
    ad->rectTransform()->SetAnchoredPosition(Vec2(buttonSize.x * 0.5f - 18.f, buttonSize.y * 0.5f - 6.f));
    ad->SetCornerRadius(14.f);
    ad->SetRaycastTarget(false);
    PanelBuilder::Label("Label", ad->transform(), "AD", UiStyle::Current().fontSize.small, Vec2(70.f, 46.f),
                        Vec2(0.f))
        ->SetColor(P::accentText);
}

// The first level's hint: a finger on the stick between two arrows, "HOLD & DRAG TO MOVE" on a
// plate above it.
MovementTut* Hint(Transform* parent) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    RectTransform* rt =
        PanelBuilder::Anchored("Tutorial", parent, Vec2(0.5f, 0.f), Vec2(800.f, 640.f), Vec2(0.f, 420.f));
    auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
    // The hint lies over the stick's drag area, and touches have to pass through it to reach the
    // stick.
    group->SetBlocksRaycasts(false);
    Image* finger = UiFactory::CreateImage("Finger", rt->transform(), Colors::white);
    finger->rectTransform()->SetSizeDelta(Vec2(80.f, 140.f));
    finger->rectTransform()->SetAnchoredPosition(Vec2(0.f, -20.f));
    finger->SetCornerRadius(40.f);
    finger->SetRaycastTarget(false);
    for (float side : {-1.f, 1.f}) {
        Text* arrow =
            PanelBuilder::Label("Arrow", rt->transform(), side < 0.f ? "<" : ">", style.fontSize.huge,
                                Vec2(120.f, 160.f), Vec2(side * (kStickSize * 0.5f + 70.f), 0.f));
        arrow->SetBold(true);
        arrow->SetColor(P::accent);
    }
    Image* plate = UiFactory::CreateImage("Plate", rt->transform(), Colors::FromHex(0x1d1f45, 0.8f));
    plate->rectTransform()->SetSizeDelta(Vec2(760.f, 120.f));
    // The plate's centre is 110 above the stick's top edge and its half height is 60, which leaves
    // a gap of 50.
    plate->rectTransform()->SetAnchoredPosition(Vec2(0.f, kStickSize * 0.5f + 110.f));
    plate->SetCornerRadius(60.f);
    plate->SetRaycastTarget(false);
    Text* text = PanelBuilder::Label("Text", plate->transform(), "HOLD & DRAG TO MOVE", style.fontSize.body,
                                     Vec2(740.f, 120.f), Vec2(0.f));
    text->SetBold(true);
    auto* tut = rt->gameObject()->AddComponent<MovementTut>();
    tut->canvasGroup = group;
    return tut;
}
}  // namespace

PlayScreen* PlayScreen::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PlayScreen>();
    panel->root = PanelBuilder::Root(root);
    panel->openSound = panel->closeSound = TypeSound::None;
    Transform* r = root.transform();

    // Back to front: the stick's drag area under everything else.
    panel->joystick = PanelBuilder::MoveStick(r);
    panel->lookJoystick = PanelBuilder::LookStick(r);
    panel->tut = Hint(r)->gameObject();

    // Title and HideText share this anchor and offset, which is why one must shrink before the
    // other pops in.
    RectTransform* title =
        PanelBuilder::Anchored("Title", r, Vec2(0.5f), Vec2(900.f, 300.f), Vec2(0.f, 380.f));
    Image* caption = UiFactory::CreateImage("Caption", title->transform(), P::accent);
    caption->rectTransform()->SetSizeDelta(Vec2(420.f, 90.f));
    caption->rectTransform()->SetAnchoredPosition(Vec2(0.f, 95.f));
    caption->SetCornerRadius(30.f);
    caption->SetRaycastTarget(false);
    PanelBuilder::Label("Text", caption->transform(), "YOU ARE", style.fontSize.body, Vec2(420.f, 90.f),
                        Vec2(0.f))
        ->SetColor(P::accentText);
    Image* plate = UiFactory::CreateImage("Plate", title->transform(), style.panel.background);
    plate->rectTransform()->SetSizeDelta(Vec2(820.f, 170.f));
    plate->rectTransform()->SetAnchoredPosition(Vec2(0.f, -40.f));
    plate->SetCornerRadius(48.f);
    plate->SetRaycastTarget(false);
    Text* name = PanelBuilder::Label("PropName", plate->transform(), "", style.fontSize.title,
                                     Vec2(800.f, 170.f), Vec2(0.f));
    name->SetBold(true);
    // The prop name is a child of the plate, so scaling these two transforms carries all of the
    // title's words.
    panel->titles = {caption->transform(), plate->transform()};
    panel->propNameText = name;

    // The call to hide: yellow words over a dark copy of themselves, so they read on any floor.
    RectTransform* call =
        PanelBuilder::Anchored("HideText", r, Vec2(0.5f), Vec2(1000.f, 160.f), Vec2(0.f, 380.f));
    PanelBuilder::Label("Shade", call->transform(), "FIND A PLACE TO HIDE!", style.fontSize.title,
                        Vec2(1000.f, 160.f), Vec2(4.f, -6.f))
        ->SetColor(P::shade);
    Text* words = PanelBuilder::Label("Text", call->transform(), "FIND A PLACE TO HIDE!",
                                      style.fontSize.title, Vec2(1000.f, 160.f), Vec2(0.f));
    words->SetColor(P::accent);
    words->SetBold(true);
    call->transform()->SetLocalScale(Vec3(0.f));
    panel->hideText = call->transform();

    // A strip of zero height on the top edge: its children's negative y is their distance below
    // that edge.
    RectTransform* top = PanelBuilder::Anchored("Top", r, Vec2(0.5f, 1.f), Vec2(1080.f, 0.f), Vec2(0.f));
    panel->timer = Timer::Build(top->transform(), Vec2(0.f, -250.f));
    const Vec2 reRollSize(300.f, 130.f);
    panel->reRollButton = PanelBuilder::Button("ReRoll", top->transform(), "NEW PROP", reRollSize,
                                               Vec2(-340.f, -250.f), kReRoll, kReRollShade);
    AdTag(panel->reRollButton.get(), reRollSize);

    Image* dim = UiFactory::CreateImage("TutorialBg", r, kDim);
    PanelBuilder::Stretch(dim->rectTransform());
    PanelBuilder::Label("Text", dim->transform(), "YOU FOUND A GREAT SPOT!", style.fontSize.title,
                        Vec2(1000.f, 200.f), Vec2(0.f, 120.f))
        ->SetBold(true);
    PanelBuilder::Label("Hint", dim->transform(), "Press HIDE to hide here", style.fontSize.body,
                        Vec2(1000.f, 100.f), Vec2(0.f, 0.f))
        ->SetColor(P::muted);
    panel->tutBg = dim->gameObject();

    // Created after the backdrop, so the hide button lies above it and can be pressed while it is
    // up.
    RectTransform* bottom =
        PanelBuilder::Anchored("Bottom", r, Vec2(0.5f, 0.f), Vec2(1080.f, 0.f), Vec2(0.f));
    panel->hideButton = PanelBuilder::Button("Hide", bottom->transform(), "HIDE", Vec2(340.f, 170.f),
                                             Vec2(300.f, 300.f), kHide, kHideShade);
    // Each animated showing grows from 0.6 to full size in 0.25 s, with OutBack's slight
    // overshoot.
    if (auto* anim = panel->hideButton->buttonAnim.get()) {
        anim->showAnimType = ShowAnimType::FromScale;
        anim->initScale = 0.6f;
        anim->showAnimTime = 0.25f;
        anim->showAnimEasingType = EasingType::OutBack;
    }

    Ref<PlayScreen> self(panel);
    panel->hideButton->onClick.AddListener(panel, [self] {
        if (self) self->PropHide();
    });
    panel->reRollButton->onClick.AddListener(panel, [self] {
        if (self) self->ReRoll();
    });
    return panel;
}

/*
 * Runs the screen of the player's hunt. Show opens the panel and Init resets it, since one panel
 * can serve several hunts. From then on character events drive it: scan events fill or empty the
 * ring, and each found hider ticks off the next icon until the last one schedules Win. Tweens are
 * tagged with the object they work on, so a later call can kill the running one before it starts
 * its own.
 */
#include "game/ui/HunterPlayScreen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/UiTweens.h"
#include "game/characters/CharacterEvents.h"
#include "game/characters/CharacterName.h"
#include "game/characters/IProp.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/match/GameController.h"
#include "game/match/GameControllerBeHunterState.h"
#include "game/match/GameControllerHunterWinState.h"
#include "game/ui/HiderStatus.h"
#include "game/ui/HunterSearchingScreen.h"
#include "game/ui/MovementTut.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/Timer.h"

namespace {
constexpr float kRingSize = 190.f;         // canvas units
constexpr float kStatusSpacing = 24.f;     // between two icons
constexpr float kStickAreaHeight = 0.42f;  // of the screen, from the bottom
constexpr float kStickSize = 300.f;
const Color kRingFill = Colors::FromHex(0x5ad1ff, 0.9f);
const Color kRingTrack = Colors::FromHex(0x191a3a, 0.45f);
const Color kLens = Colors::FromHex(0x000000, 0.18f);
}  // namespace

// --- showing --------------------------------------------------------------------------------

void HunterPlayScreen::Show() {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init();
}

// Clears what an earlier hunt left behind: held sticks, a shown announcement, ticked icons, the
// finds and a running scan. The icons are matched to the number of hiders before they are reset,
// so kept and newly built ones alike start as hidden.
void HunterPlayScreen::Init() {
    if (joystick) joystick->Release();
    if (lookJoystick) lookJoystick->Release();
    if (foundNotif) {
        // The delayed clearing set up by Announce is tagged with this label. Left alive, it could
        // wipe the first announcement of the new hunt too early.
        Tweens::Kill(foundNotif.get());
        foundNotif->SetText("");
    }
    FadeIn(kCountDownFrom);
    if (auto controller = GameController::Instance()) MatchStatuses(controller->botHiders.size());
    _hiderFoundCount = 0;
    for (const Ref<HiderStatus>& status : hiderStatuses)
        if (status) status->SetStatus(false);
    // The count and this list are reset together here and grow together in OnHiderFound, so the
    // count is also the list's size.
    _botHiderFounds.clear();
    StopScanning();
    if (timer) timer->Init(false);
    // The tutorial stays hidden during the overlay; the last step of FadeIn decides whether it
    // shows.
    if (tut) {
        // The panel is reused: a tutorial that faded last hunt reacts again.
        tut->SetActive(false);
        if (auto* movementTut = tut->GetComponent<MovementTut>()) {
            movementTut->SetEnabled(true);
            if (movementTut->canvasGroup) {
                // The fade is killed before the alpha is set, or a running one would pull the
                // alpha down again.
                Tweens::Kill(movementTut->canvasGroup.get());
                movementTut->canvasGroup->SetAlpha(1.f);
            }
        }
    }
}

// Once the panel has gone, Instance() gives an empty Ref, so callers have to check it.
void HunterPlayScreen::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

void HunterPlayScreen::RegisterEvent() {
    if (auto* ev = CharacterEvents::Instance()) {
        ev->OnStartScanningProp.AddListener(this, &HunterPlayScreen::Scanning);
        ev->OnStopScanningProp.AddListener(this, &HunterPlayScreen::StopScanning);
        ev->OnPlayerFoundHider.AddListener(this, &HunterPlayScreen::OnHiderFound);
    }
}

// Takes back the same three listeners that RegisterEvent adds; a change to one list belongs in the
// other too.
void HunterPlayScreen::UnregisterEvent() {
    if (auto* ev = CharacterEvents::Existing()) {
        ev->OnStartScanningProp.RemoveListener(this, &HunterPlayScreen::Scanning);
        ev->OnStopScanningProp.RemoveListener(this, &HunterPlayScreen::StopScanning);
        ev->OnPlayerFoundHider.RemoveListener(this, &HunterPlayScreen::OnHiderFound);
    }
}

// Without a timer the call returns and onComplete never runs. The wrapper allows an empty
// onComplete, since calling an empty std::function throws.
void HunterPlayScreen::StartTimer(int time, std::function<void()> onComplete) {
    if (!timer) return;
    timer->StartTimer(time, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void HunterPlayScreen::PauseTimer() {
    if (timer) timer->PauseTimer();
}

void HunterPlayScreen::ResumeTimer() {
    if (timer) timer->ResumeTimer();
}

// --- the overlay ----------------------------------------------------------------------------

void HunterPlayScreen::FadeIn(int time) {
    if (!overlay) return;
    // Two sequences on one overlay would fight over its alpha, and the older one would switch it
    // off in the middle of the newer count.
    Tweens::Kill(overlay.get());
    overlay->gameObject()->SetActive(true);
    overlay->SetAlpha(0.f);
    Ref<Text> label = countDownText;
    if (label) label->SetText(std::to_string(time));
    // The callbacks hold Refs and check them, because the panel or its label may be gone before
    // the sequence ends.
    Ref<HunterPlayScreen> self(this);
    ::Sequence sequence = Tweens::Sequence();
    // The steps run one after another: 0.2 s fade in, 2 s count, 0.2 s fade out, 2.4 s in all.
    sequence.Append(UiTweens::Alpha(overlay.get(), 1.f, kOverlayFadeSeconds))
        .Append(Tweens::To<float>([time] { return static_cast<float>(time); },
                                  [label](float v) {
                                      // The value slides evenly and is rounded to the nearest
                                      // whole number. From 3 to 0 in 2 s, 2.6 still reads 3 and
                                      // 2.4 reads 2, so within the count 3 and 0 stay for a third
                                      // of a second each, 2 and 1 for two thirds.
                                      if (label) label->SetText(std::to_string(std::lround(v)));
                                  },
                                  0.f, kCountDownSeconds)
                    .SetEase(Ease::Linear))
        .Append(UiTweens::Alpha(overlay.get(), 0.f, kOverlayFadeSeconds))
        .AppendCallback([self] {
            if (!self) return;
            if (self->overlay) self->overlay->gameObject()->SetActive(false);
            auto gm = LiveSingleton<GameManager>();
            // The flag is read when the overlay has faded, not when the hunt opens. Without a
            // GameManager the tutorial stays hidden.
            if (self->tut) self->tut->SetActive(gm && gm->data.user.isFirstTimePlayHunter);
        })
        .SetTarget(overlay.get());
}

// --- scanning -------------------------------------------------------------------------------

void HunterPlayScreen::Scanning(float scanTime) {
    // Each scan starts from an empty ring, even if it replaces a running one. The fill is linear,
    // so it shows the share of scanTime that has passed: 0.25 after 0.5 s of a 2 s scan. A full
    // ring finds nothing by itself; finds arrive through OnPlayerFoundHider.
    if (!loading) return;
    Tweens::Kill(loading.get());
    loading->SetFillAmount(0.f);
    if (_scanRing) _scanRing->SetActive(true);
    Ref<Image> fill = loading;
    Tweens::To<float>([fill] { return fill ? fill->fillAmount() : 0.f; },
                      [fill](float v) {
                          if (fill) fill->SetFillAmount(v);
                      },
                      1.f, scanTime)
        .SetEase(Ease::Linear)
        .SetTarget(loading.get());
}

void HunterPlayScreen::StopScanning() {
    if (!loading) return;
    // The tween goes first, as its next step would otherwise write a fill again after the reset.
    Tweens::Kill(loading.get());
    loading->SetFillAmount(0.f);
    if (_scanRing) _scanRing->SetActive(false);
}

// --- finds ----------------------------------------------------------------------------------

void HunterPlayScreen::FoundNotif(const std::string& hiderName) {
    HunterSearchingScreen::Announce(foundNotif.get(), hiderName);
}

// Icons are ticked in order of discovery, whichever hider was found. With three hiders, the third
// call raises the count to 3 and schedules the win; a further call is announced but returns at the
// size check, so the win is not scheduled twice. Calls are counted, not compared, so the event
// must come once per hider.
void HunterPlayScreen::OnHiderFound(IProp* hider) {
    if (!hider) return;
    const CharacterName* name = hider->GetCharacterName();
    FoundNotif(name ? name->Name() : std::string());
    // Never more finds than icons: the icons are the hiders to find.
    if (static_cast<size_t>(_hiderFoundCount) >= hiderStatuses.size()) return;
    // An icon that no longer exists is passed over, but the find still counts towards the win.
    if (const Ref<HiderStatus>& status = hiderStatuses[static_cast<size_t>(_hiderFoundCount)])
        status->SetStatus(true);
    _botHiderFounds.push_back(hider);
    ++_hiderFoundCount;
    if (static_cast<size_t>(_hiderFoundCount) < hiderStatuses.size()) return;
    // The delayed call gets its own copy of the list, so an Init during the wait, which clears the
    // member, does not empty the list handed to the win.
    std::vector<IProp*> found = _botHiderFounds;
    Tweens::DelayedCall(
        kWinSeconds, [found] { Win(found); }, /*ignoreTimeScale=*/true)
        .SetTarget(this);
}

// Static and given its own list, so it needs nothing from the panel, which may have closed during
// the wait.
void HunterPlayScreen::Win(std::vector<IProp*> found) {
    auto controller = GameController::Instance();
    // The countdown may have ended the hunt in the meantime; an ending is final.
    if (!controller || !dynamic_cast<GameControllerBeHunterState*>(controller->CurrentState())) return;
    controller->ChangeState(
        std::make_unique<GameControllerHunterWinState>(controller.get(), std::move(found)));
}

void HunterPlayScreen::MatchStatuses(size_t hiders) {
    if (!_statusRow) return;
    // Empty Refs go first, so the size counts existing icons and back() below can be dereferenced.
    std::erase_if(hiderStatuses, [](const Ref<HiderStatus>& s) { return !s; });
    // Surplus icons are taken from the back, so those that stay keep their index.
    while (hiderStatuses.size() > hiders) {
        DestroyImmediate(hiderStatuses.back()->gameObject());
        hiderStatuses.pop_back();
    }
    while (hiderStatuses.size() < hiders)
        hiderStatuses.emplace_back(HiderStatus::Build(_statusRow->transform(),
                                                      "HiderStatus" + std::to_string(hiderStatuses.size())));
    // Centred in a row.
    const float step = HiderStatus::kSize + kStatusSpacing;
    // The first icon's offset from the middle. The step is 120 + 24 = 144, so three icons stand at
    // -144, 0 and 144, and four at -216, -72, 72 and 216. The test for zero matters because size_t
    // is unsigned and 0 - 1 would wrap to a huge number.
    const float first = -0.5f * step * static_cast<float>(hiders > 0 ? hiders - 1 : 0);
    for (size_t i = 0; i < hiderStatuses.size(); ++i)
        RectTransform::Of(hiderStatuses[i]->gameObject())
            ->SetAnchoredPosition(Vec2(first + step * static_cast<float>(i), 0.f));
}

// --- building -------------------------------------------------------------------------------

namespace {
// Anchor and pivot are both the top centre, so fromTop is the gap between the parent's top edge
// and the rect's, whatever its size. It is negated because y grows upwards.
RectTransform* TopAnchored(RectTransform* rt, Vec2 size, float fromTop) {
    rt->SetAnchors(Vec2(0.5f, 1.f), Vec2(0.5f, 1.f));
    rt->SetPivot(Vec2(0.5f, 1.f));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(Vec2(0.f, -fromTop));
    return rt;
}

// A stick whose drag area is one bottom half of the screen; the stick jumps to the finger.
VirtualJoystick* Stick(const char* name, Transform* parent, bool right, const char* horizontal,
                       const char* vertical) {
    // The area is invisible but, unlike the background and the knob, is not taken out of raycasts:
    // it is the part that receives the drag.
    Image* area = UiFactory::CreateImage(name, parent, Color(0.f, 0.f, 0.f, 0.f));
    RectTransform* rt = area->rectTransform();
    rt->SetAnchors(Vec2(right ? 0.5f : 0.f, 0.f), Vec2(right ? 1.f : 0.5f, kStickAreaHeight));
    // With no extra size the area fills exactly the span between its anchors.
    rt->SetSizeDelta(Vec2(0.f));
    rt->SetAnchoredPosition(Vec2(0.f));
    Image* back = UiFactory::CreateImage("Background", rt->transform(), Colors::FromHex(0xffffff, 0.18f));
    back->rectTransform()->SetAnchors(Vec2(0.5f, 0.f), Vec2(0.5f, 0.f));
    back->rectTransform()->SetSizeDelta(Vec2(kStickSize));
    // The centre rests 150 + 110 = 260 units up, which leaves 110 units free below the stick.
    back->rectTransform()->SetAnchoredPosition(Vec2(0.f, kStickSize * 0.5f + 110.f));
    back->SetCornerRadius(kStickSize * 0.5f);
    back->SetRaycastTarget(false);
    Image* knob = UiFactory::CreateImage("Knob", back->transform(), Colors::FromHex(0xffffff, 0.55f));
    knob->rectTransform()->SetSizeDelta(Vec2(kStickSize * 0.42f));
    knob->SetCornerRadius(kStickSize * 0.21f);
    knob->SetRaycastTarget(false);
    auto* stick = rt->gameObject()->AddComponent<VirtualJoystick>();
    stick->horizontalAxis = horizontal;
    stick->verticalAxis = vertical;
    stick->SetBackground(back->rectTransform());
    stick->SetKnob(knob->rectTransform());
    stick->SetDynamic(true);
    return stick;
}
}  // namespace

// Siblings created later are drawn over earlier ones, so the order of the blocks below is also the
// order of the layers, from the sticks up to the overlay.
HunterPlayScreen* HunterPlayScreen::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<HunterPlayScreen>();
    panel->root = PanelBuilder::Root(root);
    panel->openSound = TypeSound::None;
    panel->closeSound = TypeSound::None;
    Transform* r = root.transform();

    panel->joystick = Stick("Joystick", r, false, "Horizontal", "Vertical");
    panel->lookJoystick = Stick("LookJoystick", r, true, "HorizontalRot", "VerticalRot");

    // The aim: a dot in the middle of the view, and around it the scan ring while a scan runs.
    Image* dot = UiFactory::CreateImage("Aim", r, Colors::FromHex(0xffffff, 0.8f));
    dot->rectTransform()->SetSizeDelta(Vec2(18.f));
    dot->SetCornerRadius(9.f);
    dot->SetRaycastTarget(false);
    RectTransform* ring = UiFactory::CreateRect("ScanRing", r);
    ring->SetSizeDelta(Vec2(kRingSize));
    Image* track = UiFactory::CreateImage("Track", ring->transform(), kRingTrack);
    track->rectTransform()->SetSizeDelta(Vec2(kRingSize));
    track->SetCornerRadius(kRingSize * 0.5f);
    track->SetRaycastTarget(false);
    // Track, fill and lens are all children of this object, so switching it shows or hides them
    // together.
    panel->_scanRing = ring->gameObject();
    Image* fill = UiFactory::CreateImage("Loading", ring->transform(), kRingFill);
    fill->rectTransform()->SetSizeDelta(Vec2(kRingSize));
    fill->SetCornerRadius(kRingSize * 0.5f);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    // The fill grows clockwise from the top: at 0.25 it covers the quarter from twelve to three
    // o'clock.
    fill->SetFillOrigin(Image::Origin360::Top);
    fill->SetFillClockwise(true);
    fill->SetFillAmount(0.f);
    fill->SetRaycastTarget(false);
    panel->loading = fill;
    // The lens over the middle of the fill makes the pie a ring.
    Image* lens = UiFactory::CreateImage("Lens", ring->transform(), kLens);
    // The lens is 190 - 44 = 146 units wide, which leaves a band of 22 units all round.
    lens->rectTransform()->SetSizeDelta(Vec2(kRingSize - 44.f));
    lens->SetCornerRadius((kRingSize - 44.f) * 0.5f);
    lens->SetRaycastTarget(false);
    // The dot was created before the ring and would lie under the lens, so it is moved above it.
    dot->transform()->SetAsLastSibling();

    panel->timer = Timer::Build(r, Vec2(0.f));
    if (panel->timer) TopAnchored(RectTransform::Of(panel->timer->gameObject()), Vec2(Timer::kSize), 70.f);

    // The row has no layout of its own; MatchStatuses places the icons. Seven of them take 7 * 120
    // + 6 * 24 = 984 of its 1000 units.
    panel->_statusRow =
        TopAnchored(UiFactory::CreateRect("HiderStatuses", r), Vec2(1000.f, HiderStatus::kSize), 470.f);

    Text* notif = PanelBuilder::Label("FoundNotif", r, "", style.fontSize.title, Vec2(1000.f, 260.f),
                                      Vec2(0.f, -330.f));
    notif->SetBold(true);
    // Names are shown as they are written, so characters that look like markup stay visible.
    notif->SetRichText(false);
    panel->foundNotif = notif;

    // The first-time tutorial: how the two sticks work; it fades at the first touch.
    RectTransform* tutCard = UiFactory::CreateRect("Tut", r);
    tutCard->SetSizeDelta(Vec2(940.f, 260.f));
    tutCard->SetAnchoredPosition(Vec2(0.f, 330.f));
    tutCard->gameObject()->AddComponent<CanvasGroup>();
    Image* tutFace = UiFactory::CreateImage("Face", tutCard->transform(), Colors::FromHex(0x1d1f45, 0.82f));
    tutFace->rectTransform()->SetSizeDelta(Vec2(940.f, 260.f));
    tutFace->SetCornerRadius(style.cornerRadius);
    tutFace->SetRaycastTarget(false);
    PanelBuilder::Label("Hint", tutCard->transform(),
                        "Left: walk   Right: look\nKeep a prop in the ring\nto scan it!", style.fontSize.body,
                        Vec2(900.f, 240.f), Vec2(0.f))
        ->SetColor(P::accent);
    auto* movementTut = tutCard->gameObject()->AddComponent<MovementTut>();
    movementTut->canvasGroup = tutCard->gameObject()->GetComponent<CanvasGroup>();
    panel->tut = tutCard->gameObject();

    // The start overlay over everything.
    Image* shade = UiFactory::CreateImage("Overlay", r, Colors::FromHex(0x000000, 0.55f));
    RectTransform* srt = shade->rectTransform();
    srt->SetAnchors(Vec2(0.f), Vec2(1.f));
    srt->SetSizeDelta(Vec2(0.f));
    // The group sits on the shade itself, so one alpha fades the shade and both texts.
    panel->overlay = shade->gameObject()->AddComponent<CanvasGroup>();
    Text* ready = PanelBuilder::Label("Ready", shade->transform(), "FIND THE HIDERS!", style.fontSize.title,
                                      Vec2(1000.f, 140.f), Vec2(0.f, 260.f));
    ready->SetBold(true);
    ready->SetColor(P::accent);
    Text* count = PanelBuilder::Label("CountDown", shade->transform(), "3", style.fontSize.huge * 2,
                                      Vec2(600.f, 320.f), Vec2(0.f));
    count->SetBold(true);
    panel->countDownText = count;
    // FadeIn switches the overlay on when a hunt starts.
    shade->gameObject()->SetActive(false);
    return panel;
}

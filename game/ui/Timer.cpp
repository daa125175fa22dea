/*
 * Runs a whole-second countdown in a routine while a separate tween empties the ring, so pausing,
 * resuming and freezing must each act on both. StartTimer launches CountDown, which sets the text,
 * plays the sounds and finally calls the completion. FreezeTime ends routine and tween once the
 * rewarded ad has paid off, which also drops the completion. Build layers discs into the ring and
 * connects the freeze button. Init restores the unfrozen look and should come before a new count,
 * since StartTimer leaves the infinity mark and the freeze button as they are.
 */
#include "game/ui/Timer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacement.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

void Timer::Init(bool enable) {
    SetFill(1.f);
    if (freezeButton) freezeButton->Show(true);
    if (infinity) infinity->SetActive(false);
    gameObject()->SetActive(enable);
}

void Timer::StartTimer(int time, std::function<void()> onComplete) {
    // Activation comes first because the routine belongs to this component and does not survive on
    // an inactive object.
    gameObject()->SetActive(true);
    StopAllRoutines();
    _timerRoutine = StartRoutine(CountDown(time, std::move(onComplete)));
}

Routine Timer::CountDown(int time, std::function<void()> onComplete) {
    _countedTime = 0;
    SetFill(1.f);
    if (timerFill) {
        // Clears a fill tween left from an earlier count, which would otherwise write to the same
        // image.
        Tweens::Kill(timerFill.get());
        Ref<Timer> self(this);
        // The ring takes `time` seconds to go from 1 to 0, so it is empty just as the text reaches
        // 0, one second before the completion.
        _timerFillTween = Tweens::To<float>([self] { return self ? self->Fill() : 0.f; },
                                            [self](float v) {
                                                if (self) self->SetFill(v);
                                            },
                                            0.f, static_cast<float>(time))
                              .SetEase(Ease::Linear)
                              .SetTarget(timerFill.get());
    }
    // With time = 3 the text shows 3, 2, 1, 0 with a one-second wait after each; t then becomes -1
    // and the completion runs with _countedTime at 4. A negative time completes without any wait.
    for (int t = time;; --t) {
        if (t < 0) {
            if (onComplete) onComplete();
            co_return;
        }
        // A count that starts below kCountDownAt never passes this value, so it plays only the
        // time-out sound.
        if (t == kCountDownAt) AudioAssistant::Shot(TypeSound::CountDown);
        if (t == 0) AudioAssistant::Shot(TypeSound::TimeOut);
        if (timerText) timerText->SetText(std::to_string(t));
        co_await Wait(1.f);
        ++_countedTime;
    }
}

void Timer::PauseTimer() {
    _timerRoutine.Pause();
    // ResumeTimer does not replay what is cut here: after a pause at 1, the countdown sound begun
    // at 2 stays silent.
    AudioAssistant::StopSfx();
    _timerFillTween.Pause();
}

void Timer::ResumeTimer() {
    // Resumes the routine only if it is alive and paused, so a call without a matching pause
    // leaves the count alone.
    if (_timerRoutine.IsRunning() && _timerRoutine.IsPaused()) _timerRoutine.Resume();
    _timerFillTween.Resume();
}

void Timer::FreezeTime() {
    auto ads = Singleton<AdManager>::Instance();
    if (!ads) return;
    Ref<Timer> self(this);
    // Nothing changes until the callback runs, and this method does not pause the count meanwhile.
    // The timer may be gone by then, hence the Ref.
    ads->ShowRewardedAds(AdPlacement::FreezeTimer, [self] {
        if (!self) return;
        // Killing the routine discards its completion, while _countedTime keeps the seconds
        // reached so far.
        self->_timerRoutine.Kill();
        self->_timerFillTween.Kill();
        self->SetFill(1.f);
        if (self->infinity) self->infinity->SetActive(true);
        if (self->freezeButton) self->freezeButton->Hide(false);
        if (self->timerText) self->timerText->SetText("");
    });
}

void Timer::SetFill(float amount) {
    if (timerFill) timerFill->SetFillAmount(amount);
}

float Timer::Fill() const { return timerFill ? timerFill->fillAmount() : 0.f; }

// --- template ---------------------------------------------------------------------------

namespace {
const Color kRing = Colors::FromHex(0x5ad1ff);
const Color kFreeze = Colors::FromHex(0x6fc8ff);
const Color kFreezeShade = Colors::FromHex(0x2f7fb8);
constexpr float kRingWidth = 22.f;

Image* Disc(const char* name, Transform* parent, float size, const Color& colour) {
    Image* disc = UiFactory::CreateImage(name, parent, colour);
    disc->rectTransform()->SetSizeDelta(Vec2(size));
    disc->SetCornerRadius(size * 0.5f);
    disc->SetRaycastTarget(false);
    return disc;
}

// Two touching rings side by side: the mark of a count that no longer runs out.
GameObject* InfinityMark(Transform* parent, float size, const Color& colour, const Color& hole) {
    RectTransform* mark = UiFactory::CreateRect("Infinity", parent);
    mark->SetSizeDelta(Vec2(size * 2.f, size));
    for (float side : {-1.f, 1.f}) {
        Image* ring = Disc("Ring", mark->transform(), size, colour);
        // The centres sit 0.84 of a ring apart, so the two rings overlap slightly and read as one
        // mark.
        ring->rectTransform()->SetAnchoredPosition(Vec2(side * size * 0.42f, 0.f));
        Image* inner = Disc("Hole", ring->transform(), size * 0.5f, hole);
        inner->rectTransform()->SetAnchoredPosition(Vec2(0.f));
    }
    return mark->gameObject();
}
}  // namespace

Timer* Timer::Build(Transform* parent, Vec2 position) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    RectTransform* rt = UiFactory::CreateRect("Timer", parent);
    rt->SetSizeDelta(Vec2(kSize));
    rt->SetAnchoredPosition(position);
    GameObject* go = rt->gameObject();

    Transform* t = rt->transform();
    Disc("Shade", t, kSize, P::shade)->rectTransform()->SetAnchoredPosition(Vec2(0.f, -10.f));
    Disc("Track", t, kSize, P::track);
    Image* fill = Disc("Fill", t, kSize - 12.f, kRing);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    fill->SetFillOrigin(Image::Origin360::Top);
    // The remaining arc runs counter-clockwise from the top, so the gap opens clockwise, like a
    // clock hand's sweep.
    fill->SetFillClockwise(false);
    // Covers the middle of the fill disc to leave a ring: 210 - 12 - 44 = 154 units across, with
    // kRingWidth showing on each side.
    Image* hole = Disc("Hole", t, kSize - 12.f - 2.f * kRingWidth, style.panel.background);
    Text* text = PanelBuilder::Label("Text", t, "", style.fontSize.title, Vec2(kSize), Vec2(0.f, 4.f));
    text->SetBold(true);
    // The mark's holes take the colour of the disc behind them, so they look cut through.
    GameObject* mark = InfinityMark(t, kSize * 0.34f, kRing, hole->color());
    mark->SetActive(false);

    ZEButton* freeze = PanelBuilder::Button("Freeze", t, "FREEZE", Vec2(250.f, 100.f),
                                            Vec2(0.f, -kSize * 0.5f - 74.f), kFreeze, kFreezeShade);
    // The ad mark on the freeze button's corner: the freeze costs a rewarded ad.
    Image* ad = UiFactory::CreateImage("Ad", freeze->transform(), P::accent);
    ad->rectTransform()->SetSizeDelta(Vec2(64.f, 44.f));
    ad->rectTransform()->SetAnchoredPosition(Vec2(112.f, 40.f));
    ad->SetCornerRadius(14.f);
    ad->SetRaycastTarget(false);
    PanelBuilder::Label("Label", ad->transform(), "AD", style.fontSize.small, Vec2(64.f, 44.f), Vec2(0.f))
        ->SetColor(P::accentText);

    auto* timer = go->AddComponent<Timer>();
    timer->timerFill = fill;
    timer->timerText = text;
    timer->infinity = mark;
    timer->freezeButton = freeze;
    Ref<Timer> self(timer);
    freeze->onClick.AddListener(timer, [self] {
        if (self) self->FreezeTime();
    });
    return timer;
}

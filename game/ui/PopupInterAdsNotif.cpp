/*
 * Counts down to an ad with a text and a ring that run side by side. Init starts the Countdown
 * routine, which launches the ring's tween and then changes the text once a second. When the loop
 * ends, the routine runs the caller's callback and closes the popup.
 */
#include "game/ui/PopupInterAdsNotif.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"

void PopupInterAdsNotif::Show(std::function<void()> onClose, int delay) {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init(std::move(onClose), delay);
}

std::string PopupInterAdsNotif::TimerText(int remaining) {
    return "Ads in " + std::to_string(remaining) + "s";
}

void PopupInterAdsNotif::Init(std::function<void()> onClose, int delay) {
    _onClose = std::move(onClose);
    // Stops a countdown left from an earlier Init; two running at once would both write the text
    // and race for the callback.
    StopRoutine(_timerRoutine);
    _timerRoutine = StartRoutine(Countdown(delay));
}

Routine PopupInterAdsNotif::Countdown(int delay) {
    int remaining = delay;
    if (fill) {
        Tweens::Kill(fill.get());
        fill->SetFillAmount(1.f);
        Ref<Image> ring = fill;
        // The ring empties evenly over the delay while the loop below takes one second more. With
        // a delay of 2 it is half full when the text turns to 1 and empty when it turns to 0.
        Tweens::To<float>([ring] { return ring ? ring->fillAmount() : 0.f; },
                          [ring](float v) {
                              if (ring) ring->SetFillAmount(v);
                          },
                          0.f, static_cast<float>(delay))
            .SetEase(Ease::Linear)
            .SetTarget(fill.get());
    }
    // Zero is shown too, so a delay of 2 gives three texts and lasts 3 s. A delay of 0 still shows
    // one text for a second, and a negative one skips the loop.
    while (remaining >= 0) {
        if (timer) timer->SetText(TimerText(remaining));
        co_await Wait(1.f);
        remaining -= 1;
    }
    // Taken first: the ad it starts may ask for another notice.
    std::function<void()> onClose = std::move(_onClose);
    _onClose = nullptr;
    if (onClose) onClose();
    Close();
}

void PopupInterAdsNotif::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

PopupInterAdsNotif* PopupInterAdsNotif::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupInterAdsNotif>();
    panel->closeOnBack = false;  // the ad and what follows it run when the countdown ends
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), Vec2(760.f, 720.f));
    Transform* c = card->transform();
    PanelBuilder::TitleRibbon(card, "AD BREAK");

    // A corner radius of half the side turns each square into a disc. The discs measure 260, 236
    // and 190 across, so the ring shows as a band 23 wide inside a 12 wide rim of track.
    constexpr float kRing = 260.f;
    Image* track = UiFactory::CreateImage("Track", c, P::track);
    track->rectTransform()->SetSizeDelta(Vec2(kRing));
    track->rectTransform()->SetAnchoredPosition(Vec2(0.f, 20.f));
    track->SetCornerRadius(kRing * 0.5f);
    Image* ring = UiFactory::CreateImage("Fill", track->transform(), P::fill);
    ring->rectTransform()->SetSizeDelta(Vec2(kRing - 24.f));
    ring->SetCornerRadius((kRing - 24.f) * 0.5f);
    ring->SetType(Image::Type::Filled);
    ring->SetFillMethod(Image::FillMethod::Radial360);
    ring->SetFillOrigin(Image::Origin360::Top);
    ring->SetFillClockwise(true);
    // Added after the ring under the same parent, so it covers the ring's middle.
    Image* hole = UiFactory::CreateImage("Hole", track->transform(), style.panel.background);
    hole->rectTransform()->SetSizeDelta(Vec2(kRing - 70.f));
    hole->SetCornerRadius((kRing - 70.f) * 0.5f);
    panel->fill = ring;
    PanelBuilder::Label("Icon", hole->transform(), "AD", style.fontSize.title, Vec2(kRing - 70.f), Vec2(0.f))
        ->SetBold(true);

    // This text only fills the label until Countdown writes the real delay.
    panel->timer = PanelBuilder::Label("Timer", c, TimerText(2), style.fontSize.body, Vec2(680.f, 100.f),
                                       Vec2(0.f, -230.f));
    panel->timer->SetBold(true);
    PanelBuilder::PopupSlide(*panel, card);
    return panel;
}

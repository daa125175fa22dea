/*
 * Shows a fixed notice that needs no answer from the player. Show only opens the panel and
 * triggers OnAppear, which starts the countdown to closing; OnDisappear clears up the tweens and
 * the shared reference. Build lays out the card, whose text and drawing do not change afterwards.
 */
#include "game/ui/PopupNoInternet.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/GameConst.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"

void PopupNoInternet::Show() {
    if (auto* panel = PanelShow::Open(_instance)) panel->OnAppear();
}

void PopupNoInternet::OnAppear() {
    UIPanel::OnAppear();
    PanelShow::CloseAfter(this, kShowSeconds);
}

// Tweens keyed to this panel are killed before the base class takes it down, so none of them is
// left to act on it later.
void PopupNoInternet::OnDisappear() {
    Tweens::Kill(this);
    UIPanel::OnDisappear();
    _instance.Reset();
}

PopupNoInternet* PopupNoInternet::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupNoInternet>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), Vec2(860.f, 620.f));
    Transform* c = card->transform();
    PanelBuilder::TitleRibbon(card, "NO INTERNET");
    // A broken signal: three bars, the last two dimmed.
    RectTransform* signal = UiFactory::CreateRect("Signal", c);
    signal->SetSizeDelta(Vec2(200.f, 140.f));
    signal->SetAnchoredPosition(Vec2(0.f, 40.f));
    constexpr float kBarWidth = 44.f, kBarGap = 26.f;
    for (int i = 0; i < 3; ++i) {
        // Heights are 50, 95 and 140, so the tallest bar fills the 140 of the signal area.
        const float height = 50.f + 45.f * static_cast<float>(i);
        Image* bar = UiFactory::CreateImage("Bar", signal->transform(), i == 0 ? P::accent : P::greyShade);
        bar->rectTransform()->SetSizeDelta(Vec2(kBarWidth, height));
        // Bars stand 70 apart, at x -70, 0 and 70. Their y offsets of -45, -22.5 and 0 put each
        // bottom edge at -70, so bars of different heights share one baseline.
        bar->rectTransform()->SetAnchoredPosition(
            Vec2((kBarWidth + kBarGap) * static_cast<float>(i - 1), (height - 140.f) * 0.5f));
        bar->SetCornerRadius(12.f);
    }
    Text* message = PanelBuilder::Label("Message", c, std::string(GameConst::NetworkNotAvailble),
                                        style.fontSize.body, Vec2(740.f, 180.f), Vec2(0.f, -170.f));
    message->SetWrap(true);
    PanelBuilder::PopupSlide(*panel, card);
    return panel;
}

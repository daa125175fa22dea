/*
 * Builds and runs a popup with a message and an animated progress bar. Show asks GUIManager for
 * the panel, stores it as the instance and calls OnAppear, which replays the fill through Init.
 * Build makes the card once per created object, so anything that must restart on each opening
 * belongs in Init. Both buttons do the same thing: close the popup.
 */
#include "game/ui/DemoPopup.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiStyle.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

void DemoPopup::Show() {
    auto gui = Singleton<GUIManager>::Instance();
    if (!gui) return;
    auto* panel = dynamic_cast<DemoPopup*>(gui->NewPanel(UiPanelType::DemoPopup));
    if (!panel) return;
    _instance = panel;
    panel->OnAppear();
}

void DemoPopup::OnAppear() {
    UIPanel::OnAppear();
    Init();
}

// The instance is held from Show until here. GUIManager keeps the panel object itself, so a later
// Show can find it again.
void DemoPopup::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

void DemoPopup::Init() {
    if (!progressFill) return;
    // A popup reopened during its fill would otherwise have the old tween still writing to the bar
    // after the reset to zero.
    Tweens::Kill(progressFill.get());
    progressFill->SetFillAmount(0.f);
    // The callbacks hold their own Refs and test them, so a tween that outlives the bar or label
    // does nothing to it.
    Ref<Image> fill = progressFill;
    Ref<Text> label = progressLabel;
    auto show = [fill, label](float v) {
        if (fill) fill->SetFillAmount(v);
        // Adding 0.5 before the cast rounds to the nearest percent: 0.6 gives 60.5, shown as 60%,
        // and 0.256 gives 26.1, shown as 26%.
        if (label) label->SetText(std::to_string(static_cast<int>(v * 100.f + 0.5f)) + "%");
    };
    show(0.f);
    // The fill image is the tween's target, which is how the Kill above finds it at the next
    // opening.
    Tweens::To<float>([fill] { return fill ? fill->fillAmount() : 0.f; }, show, kProgress, kFillDuration)
        .SetDelay(kFillDelay)
        .SetEase(Ease::OutCubic)
        .SetUpdate(true)
        .SetTarget(progressFill.get());
}

DemoPopup* DemoPopup::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<DemoPopup>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), Vec2(900.f, 1080.f));
    Transform* c = card->transform();
    panel->title = PanelBuilder::TitleRibbon(card, "HIDE & SEEK");

    panel->message = PanelBuilder::Label(
        "Message", c,
        "Stand still and you turn into a <color=#ffc93c>prop</color>. Move and you are a person again. "
        "Fool the hunter until the search ends to win <color=#5ad1ff>100 coins</color>!",
        style.fontSize.body, Vec2(760.f, 380.f), Vec2(0.f, 150.f));
    panel->message->SetWrap(true);
    panel->message->SetLineSpacing(1.15f);

    PanelBuilder::Label("ProgressTitle", c, "Map progress", style.fontSize.small, Vec2(560.f, 60.f),
                        Vec2(-100.f, -90.f), TextAnchor::MiddleLeft)
        ->SetColor(P::muted);
    panel->progressLabel =
        PanelBuilder::Label("ProgressValue", c, "0%", style.fontSize.small, Vec2(200.f, 60.f),
                            Vec2(280.f, -90.f), TextAnchor::MiddleRight);
    panel->progressFill = PanelBuilder::FillBar("Progress", c, Vec2(760.f, 64.f), Vec2(0.f, -165.f));
    panel->progressFill->SetFillAmount(0.f);

    panel->laterButton = PanelBuilder::Button("Later", c, "LATER", Vec2(340.f, 150.f), Vec2(-190.f, -370.f),
                                              P::grey, P::greyShade);
    panel->playButton = PanelBuilder::Button("Play", c, "PLAY", Vec2(340.f, 150.f), Vec2(190.f, -370.f),
                                             P::green, P::greenShade);
    // The listeners test this Ref before closing, so a click after the panel is gone has no
    // effect.
    Ref<DemoPopup> self(panel);
    auto close = [self] {
        if (self) self->Close();
    };
    panel->laterButton->onClick.AddListener(panel, close);
    panel->playButton->onClick.AddListener(panel, close);

    PanelBuilder::PopupSlide(*panel, card);
    return panel;
}

/*
 * Builds the waiting banner in code and manages its single shared instance. Show opens the panel
 * through PanelShow with the _instance reference, and OnDisappear empties that reference after the
 * base class has done its own closing work. Build assembles the whole picture once on the root it
 * is given, so the class needs no per-frame work of its own.
 */
#include "game/ui/MatchMatchingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"

void MatchMatchingScreen::Show() {
    // The qualified call runs the base OnAppear directly, without virtual dispatch; a null panel
    // from Open is skipped.
    if (auto* panel = PanelShow::Open(_instance)) panel->UIPanel::OnAppear();
}

void MatchMatchingScreen::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

MatchMatchingScreen* MatchMatchingScreen::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<MatchMatchingScreen>();
    panel->root = PanelBuilder::Root(root);
    // A whoosh as the match assembles; the next screen brings its own sound.
    panel->openSound = TypeSound::Transition1;
    panel->closeSound = TypeSound::None;
    // Nothing here takes a touch: the scene shows the players arriving.
    if (auto* group = root.GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(false);

    RectTransform* banner = UiFactory::CreateRect("Banner", root.transform());
    // Both anchors sit at the top centre, so the offset below is measured from the top edge.
    banner->SetAnchors(Vec2(0.5f, 1.f), Vec2(0.5f, 1.f));
    banner->SetSizeDelta(Vec2(860.f, 200.f));
    banner->SetAnchoredPosition(Vec2(0.f, -260.f));
    Image* shade = UiFactory::CreateImage("Shade", banner->transform(), P::shade);
    shade->rectTransform()->SetAnchors(Vec2(0.f), Vec2(1.f));
    shade->rectTransform()->SetSizeDelta(Vec2(0.f));
    // Shade and face have the same size, so this 14-unit drop leaves a strip of shade showing
    // under the face.
    shade->rectTransform()->SetAnchoredPosition(Vec2(0.f, -14.f));
    shade->SetCornerRadius(60.f);
    Image* face = UiFactory::CreateImage("Face", banner->transform(), style.panel.background);
    face->rectTransform()->SetAnchors(Vec2(0.f), Vec2(1.f));
    face->rectTransform()->SetSizeDelta(Vec2(0.f));
    face->SetCornerRadius(60.f);
    PanelBuilder::Label("Text", banner->transform(), "FINDING PLAYERS...", style.fontSize.title,
                        Vec2(840.f, 120.f), Vec2(0.f, 22.f))
        ->SetBold(true);
    PanelBuilder::Label("Hint", banner->transform(), "Get ready to hide or hunt!", style.fontSize.small,
                        Vec2(840.f, 60.f), Vec2(0.f, -50.f))
        ->SetColor(P::muted);
    return panel;
}

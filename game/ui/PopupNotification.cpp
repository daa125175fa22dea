/*
 * Shows a caller's message for a given time. Show opens the panel, lets it appear and then has
 * Init set the text and schedule the close; OnDisappear drops what is still pending along with the
 * shared reference. Build places the card low and slides it in and out at the bottom edge.
 */
#include "game/ui/PopupNotification.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiStyle.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"

namespace {
constexpr float kCardHeight = 260.f;
constexpr float kCardRise = -520.f;  // below the centre, above a bottom banner
}  // namespace

void PopupNotification::Show(std::string message, float duration) {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init(std::move(message), duration);
}

void PopupNotification::Init(std::string message, float duration) {
    if (txtMessage) txtMessage->SetText(std::move(message));
    // One pending close: a second message restarts the clock instead of closing the first early.
    PanelShow::CloseAfter(this, duration);
}

// Killing this panel's tweens comes first, so none outlives the showing it belonged to.
void PopupNotification::OnDisappear() {
    Tweens::Kill(this);
    UIPanel::OnDisappear();
    _instance.Reset();
}

PopupNotification* PopupNotification::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    auto* panel = root.AddComponent<PopupNotification>();
    panel->root = PanelBuilder::Root(root);
    RectTransform* card =
        PanelBuilder::Card(root.transform(), Vec2(900.f, kCardHeight), Vec2(0.f, kCardRise));
    panel->txtMessage = PanelBuilder::Label("Message", card->transform(), "", style.fontSize.body,
                                            Vec2(820.f, kCardHeight - 60.f), Vec2(0.f, 9.f));
    panel->txtMessage->SetWrap(true);
    panel->txtMessage->SetRichText(false);
    // Best fit lets a long message shrink from the body size down to eight below the small size,
    // instead of outgrowing its 820 by 200 box.
    panel->txtMessage->SetBestFit(true);
    panel->txtMessage->SetBestFitRange(style.fontSize.small - 8, style.fontSize.body);
    PanelBuilder::PopupSlide(*panel, card, AnimInType::FromBot, AnimOutType::ToBot);
    return panel;
}

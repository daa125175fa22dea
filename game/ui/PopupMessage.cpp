/*
 * Shows a message with one button whose label and action the caller chooses. Show opens the panel
 * and Init fills in the texts and keeps the action, which OnButton runs at most once. Build wires
 * both the button and the back key to that same path.
 */
#include "game/ui/PopupMessage.h"

#include "engine/ui/UiStyle.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

void PopupMessage::Show(std::string titleText, std::string messageText, std::string buttonLabel,
                        std::function<void()> action) {
    auto gui = Singleton<GUIManager>::Instance();
    if (!gui) return;
    // The cast gives null for a missing panel or one of another class, and then nothing is stored
    // or shown.
    auto* panel = dynamic_cast<PopupMessage*>(gui->NewPanel(kId));
    if (!panel) return;
    _instance = panel;
    panel->OnAppear();
    panel->Init(std::move(titleText), std::move(messageText), std::move(buttonLabel), std::move(action));
}

void PopupMessage::Init(std::string titleText, std::string messageText, std::string buttonLabel,
                        std::function<void()> action) {
    if (title) title->SetText(std::move(titleText));
    // The message is the caller's text (it may quote a file): shown as written, tags and all.
    if (message) message->SetText(std::move(messageText));
    // The label is the Text found among the button's children; without one the button keeps its
    // look and still works.
    if (button)
        if (auto* label = button->GetComponentInChildren<Text>()) label->SetText(std::move(buttonLabel));
    _action = std::move(action);
}

void PopupMessage::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

void PopupMessage::OnButton() {
    // Taken first: the action may show this popup again with a new one.
    std::function<void()> action = std::move(_action);
    _action = nullptr;
    // Closing comes before the action, so a popup that the action opens is not shut by this call.
    Close();
    if (action) action();
}

PopupMessage* PopupMessage::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupMessage>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), Vec2(860.f, 760.f));
    Transform* c = card->transform();
    // "OOPS!" and "OK" below stand only until Init replaces them with the caller's texts.
    panel->title = PanelBuilder::TitleRibbon(card, "OOPS!");
    panel->message =
        PanelBuilder::Label("Message", c, "", style.fontSize.body, Vec2(740.f, 300.f), Vec2(0.f, 20.f));
    panel->message->SetWrap(true);
    panel->message->SetRichText(false);
    panel->message->SetBestFit(true);
    // Long messages shrink from body size to 8 below the small size before they outgrow the 740 x
    // 300 box.
    panel->message->SetBestFitRange(style.fontSize.small - 8, style.fontSize.body);
    panel->button = PanelBuilder::Button("Button", c, "OK", Vec2(420.f, 150.f), Vec2(0.f, -250.f), P::green,
                                         P::greenShade);
    Ref<PopupMessage> self(panel);
    panel->backButton = panel->button.get();  // Esc answers it: its action (a retry) must run
    panel->button->onClick.AddListener(panel, [self] {
        if (self) self->OnButton();
    });
    PanelBuilder::PopupSlide(*panel, card, AnimInType::FromBot, AnimOutType::ToBot);
    return panel;
}

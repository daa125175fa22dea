/*
 * Puts the consent question on screen and passes the answer on. ShowIfNotAnswered is the gate: it
 * opens the popup only while the user record has no answer. Both buttons lead to OnConsentUpdate,
 * which informs the mediation SDK, marks the record, runs the caller's callback once and closes
 * the popup.
 */
#include "game/ui/PopupConsent.h"

#include "engine/ui/UiStyle.h"
#include "game/core/GameManager.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/ZEButton.h"
#include "sdk/MediationSdk.h"

void PopupConsent::Show(std::function<void()> onConsentUpdated) {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init(std::move(onConsentUpdated));
}

bool PopupConsent::IsAnswered() {
    auto gm = Singleton<GameManager>::Instance();
    return !gm || gm->data.user.isConsentUpdated;
}

bool PopupConsent::ShowIfNotAnswered(std::function<void()> onConsentUpdated) {
    if (IsAnswered()) return false;
    Show(std::move(onConsentUpdated));
    // Show leaves _instance unset when the panel cannot be opened. After a false return the
    // callback will not run, so the caller has to carry on by itself.
    return static_cast<bool>(_instance);
}

// Closing does not count as an answer: neither the record nor the callback is touched here.
void PopupConsent::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

void PopupConsent::Init(std::function<void()> onConsentUpdated) {
    _onConsentUpdated = std::move(onConsentUpdated);
    GameManager* gm = Gm();
    // Without a game manager the title keeps the plain "Thanks for playing" given in Build.
    if (title && gm) title->SetText("Thanks for playing\n\"" + gm->gameSetting.gameName + "\"");
}

void PopupConsent::OnConsentUpdate(bool agree) {
    if (MediationSdk* mediation = MediationSdk::Get()) mediation->SetConsent(agree);
    // The flag says that the question was answered, not how; the choice itself goes to the
    // mediation SDK. Both are set before the callback, so whatever it starts already finds the
    // answer in place.
    if (GameManager* gm = Gm()) gm->data.user.isConsentUpdated = true;
    // Taken first: the callback may open another popup that is this one again.
    std::function<void()> callback = std::move(_onConsentUpdated);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    _onConsentUpdated = nullptr;
    if (callback) callback();
    Close();
}

PopupConsent* PopupConsent::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupConsent>();
    panel->closeOnBack = false;  // the services start once the player has answered
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), Vec2(920.f, 1180.f));
    Transform* c = card->transform();
    panel->title = PanelBuilder::Label("Title", c, "Thanks for playing", style.fontSize.title - 12,
                                       Vec2(820.f, 240.f), Vec2(0.f, 400.f));
    panel->title->SetBold(true);
    panel->title->SetWrap(true);
    // The title quotes the game's name, which is shown as written even if it contains something
    // like a tag.
    panel->title->SetRichText(false);
    panel->title->SetBestFit(true);
    // A long name shrinks the text from the title size less 12 down to body size to fit the 820 x
    // 240 box.
    panel->title->SetBestFitRange(style.fontSize.body, style.fontSize.title - 12);
    panel->title->SetColor(P::accent);
    Text* message = PanelBuilder::Label(
        "Message", c,
        "Ads keep this game free. May our ad partners use data from this device to show you ads "
        "that suit you better?\n\nYou can play either way: saying no only makes the ads less "
        "personal.",
        style.fontSize.small + 4, Vec2(800.f, 480.f), Vec2(0.f, 40.f));
    message->SetWrap(true);
    message->SetLineSpacing(1.15f);
    message->SetColor(P::muted);
    panel->agreeButton = PanelBuilder::Button("Agree", c, "I AGREE", Vec2(700.f, 150.f), Vec2(0.f, -300.f),
                                              P::green, P::greenShade);
    panel->declineButton = PanelBuilder::Button("Decline", c, "NO, THANKS", Vec2(700.f, 130.f),
                                                Vec2(0.f, -460.f), P::grey, P::greyShade);
    Ref<PopupConsent> self(panel);
    panel->agreeButton->onClick.AddListener(panel, [self] {
        if (self) self->OnConsentUpdate(true);
    });
    panel->declineButton->onClick.AddListener(panel, [self] {
        if (self) self->OnConsentUpdate(false);
    });
    PanelBuilder::PopupSlide(*panel, card, AnimInType::FromBot, AnimOutType::ToBot);
    return panel;
}

/*
 * Asks the player for a star rating and acts on the answer. The star buttons feed SetStar, which
 * keeps the count that OnConfirmRate later reads to choose between the store page and a thank-you;
 * OnCancelRate just logs and closes. Both answers pass through the Close override, which marks the
 * user as rated. StorePageAddress checks the configured package name before an address is built
 * from it.
 */
#include "game/ui/PopupRate.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/Database.h"
#include "game/core/GameConst.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticEvent.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticParam.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/ZEButton.h"
#include "game/ui/ZEVibrate.h"

void PopupRate::Show() {
    if (auto* panel = PanelShow::Open(_instance)) panel->OnAppear();
}

// Each appearance starts again from a full row, whatever was picked before. SetStar also gives its
// haptic, so the opening itself is felt.
void PopupRate::OnAppear() {
    UIPanel::OnAppear();
    _starCount = kStars;
    SetStar(kStars);
}

void PopupRate::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

// Star i is lit while i < starCount: a count of 3 lights indices 0 to 2 and leaves 3 and 4 off.
// The count is stored as given, without clamping; the buttons pass only 1 to kStars.
void PopupRate::SetStar(int starCount) {
    ZEVibrate::Haptic(ZeHapticTypes::SoftImpact);
    _starCount = starCount;
    for (int i = 0; i < kStars; ++i)
        if (imgStar[i]) imgStar[i]->SetSprite(i < starCount ? sprStarOn : sprStarOff);
}

void PopupRate::OnConfirmRate() {
    Close();
    // With kStoreFrom at 4, a count of 4 opens the store page and a count of 3 shows the thanks.
    if (_starCount >= kStoreFrom)
        OpenStorePage();
    else
        PopupNotification::Show(std::string(GameConst::FeedbackThanks), kThanksSeconds);
    // Close sets the flag in memory only; SaveData here hands the whole record to the Database.
    if (GameManager* gm = Gm()) {
        gm->data.user.rated = true;
        Database::SaveData(gm->data);
    }
    AnalyticManager::LogEvent(AnalyticEvent::rateAction, AnalyticParam::value, "Yes");
}

void PopupRate::OnCancelRate() {
    AnalyticManager::LogEvent(AnalyticEvent::rateAction, AnalyticParam::value, "No");
    Close();
}

// Being an override, this also covers closes that come through the base class's virtual call.
// Without a game manager only the base close runs.
void PopupRate::Close() {
    UIPanel::Close();
    if (GameManager* gm = Gm()) gm->data.user.rated = true;
}

void PopupRate::OpenStorePage() {
    GameManager* gm = Gm();
    if (!gm) return;
    if (auto address = StorePageAddress(gm->gameSetting.packageName))
        Application::OpenURL(*address);
    else
        Log::Error("build_settings.json: packageName \"" + gm->gameSetting.packageName +
                   "\" is not a package id; the store page is not opened");
}

// One pass over the characters, with atStart true wherever a new name must begin.
// "com.example.game" counts three names and passes; "game" has one and fails. In "com..game" the
// second dot arrives where a letter is due, so it is refused.
std::optional<std::string> PopupRate::StorePageAddress(const std::string& packageName) {
    // Explicit ASCII ranges keep the check independent of the locale and refuse accented letters
    // and other bytes outside them.
    auto isLetter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
    auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    int names = 0;
    bool atStart = true;
    for (char ch : packageName) {
        if (atStart) {
            if (!isLetter(ch)) return std::nullopt;
            atStart = false;
            ++names;
        } else if (ch == '.') {
            atStart = true;
        } else if (!isLetter(ch) && !isDigit(ch) && ch != '_') {
            return std::nullopt;
        }
    }
    // atStart is still true for an empty string or after a trailing dot, as in "com.game.", and
    // both are refused.
    if (atStart || names < 2) return std::nullopt;
    // Only letters, digits, underscores and dots get this far, so the name can join the query
    // without escaping.
    return std::string(kStoreHost) + kStorePath + "?id=" + packageName;
}

// --- template ---------------------------------------------------------------------------

PopupRate* PopupRate::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<PopupRate>();
    panel->root = PanelBuilder::Root(root);
    PanelBuilder::Backdrop(root.transform());
    RectTransform* card = PanelBuilder::Card(root.transform(), Vec2(900.f, 960.f));
    Transform* c = card->transform();
    PanelBuilder::TitleRibbon(card, "RATE US");
    Text* message = PanelBuilder::Label("Message", c, "Enjoying the hunt?\nTell us how we are doing!",
                                        style.fontSize.body, Vec2(780.f, 200.f), Vec2(0.f, 160.f));
    message->SetWrap(true);
    message->SetLineSpacing(1.15f);

    Ref<PopupRate> self(panel);
    constexpr float kStarSize = 140.f, kStarStep = 152.f;
    for (int i = 0; i < kStars; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        Image* star = UiFactory::CreateImage(name, c, Colors::white);
        star->rectTransform()->SetSizeDelta(Vec2(kStarSize));
        // The middle index, 2, sits at x 0, giving -304, -152, 0, 152 and 304 with 12 units
        // between stars. That 2 fits a row of five: a different kStars needs a new centre.
        star->rectTransform()->SetAnchoredPosition(Vec2(kStarStep * static_cast<float>(i - 2), -20.f));
        star->SetSprite(panel->sprStarOn);
        star->SetPreserveAspect(true);
        auto* button = star->gameObject()->AddComponent<ZEButton>();
        button->SetTargetGraphic(star);
        // count is captured by value, so each button keeps its own number: the first star reports
        // 1, the last 5.
        button->onClick.AddListener(panel, [self, count = i + 1] {
            if (self) self->SetStar(count);
        });
        panel->imgStar[i] = star;
    }

    panel->cancelButton = PanelBuilder::Button("Cancel", c, "LATER", Vec2(340.f, 150.f), Vec2(-190.f, -310.f),
                                               P::grey, P::greyShade);
    panel->rateButton = PanelBuilder::Button("Rate", c, "RATE", Vec2(340.f, 150.f), Vec2(190.f, -310.f),
                                             P::green, P::greenShade);
    panel->backButton = panel->cancelButton.get();  // Esc: later, logged as a cancel
    panel->cancelButton->onClick.AddListener(panel, [self] {
        if (self) self->OnCancelRate();
    });
    panel->rateButton->onClick.AddListener(panel, [self] {
        if (self) self->OnConfirmRate();
    });
    PanelBuilder::PopupSlide(*panel, card);
    return panel;
}

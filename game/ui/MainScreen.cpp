/*
 * Runs the main menu. Build assembles the controls and binds their presses, Show opens the panel,
 * and Init fills it from the user data. Starting a game or opening the shop closes the screen,
 * while the settings popup leaves it open. Meanwhile Update counts idle time towards an
 * interstitial ad, and a change of money refreshes the shop's notification mark. Name edits go
 * straight into the user data and are then announced through RecordEvents.
 */
#include "game/ui/MainScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/collect/CollectGameController.h"
#include "game/core/GameManager.h"
#include "game/core/RecordEvents.h"
#include "game/core/Utils.h"
#include "game/match/GameController.h"
#include "game/progression/DailyRewardButton.h"
#include "game/progression/LuckyWheelButton.h"
#include "game/progression/OnlineRewardButton.h"
#include "game/progression/PopupShop.h"
#include "game/progression/RewardOffers.h"
#include "game/progression/RewardWidgets.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacement.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/LevelProgress.h"
#include "game/ui/MoneyTween.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/PopupRate.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/PrimaryPointer.h"
#include "game/ui/SwapHunterButton.h"
#include "game/ui/ZEButton.h"

// Init runs on each successful Show, so a reopened screen takes the current level, name and shop
// state instead of keeping what it displayed before.
void MainScreen::Show() {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init();
}

// _instance is what Show passes to PanelShow::Open, so it is emptied here, once the base class has
// done its own part of the closing.
void MainScreen::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

// The swap button does not register on its own here: its registration is passed on from this
// method and undone in UnregisterEvent, so the two methods must stay symmetrical.
void MainScreen::RegisterEvent() {
    if (auto* ev = RecordEvents::Instance())
        ev->OnMoneyChange.AddListener(this, &MainScreen::UpdateShopNotif);
    if (swapHunterButton) swapHunterButton->RegisterEvent();
}

void MainScreen::UnregisterEvent() {
    // There may be no RecordEvents at this point, and then there is no listener to remove; the
    // swap button is still unregistered.
    if (auto* ev = RecordEvents::Existing())
        ev->OnMoneyChange.RemoveListener(this, &MainScreen::UpdateShopNotif);
    if (swapHunterButton) swapHunterButton->UnregisterEvent();
}

// Replaces the three characters "{0}" of kLevelFormat with the number, so level 12 puts "12" in
// their place. The format must contain "{0}": otherwise find returns npos and replace throws
// std::out_of_range.
std::string MainScreen::LevelText(int level) {
    std::string text = kLevelFormat;
    text.replace(text.find("{0}"), 3, std::to_string(level));
    return text;
}

void MainScreen::Init() {
    GameManager* gm = Gm();
    const int level = gm ? gm->data.user.level : 1;
    // Set without notifying, because the change event leads to OnInputChange, which would store
    // the name again and dispatch OnChangeName although the player typed nothing.
    if (nameInput && gm) nameInput->SetTextWithoutNotify(gm->data.user.name);
    if (levelLabel) levelLabel->SetText(LevelText(level));
    if (levelProgress) levelProgress->Init(level);
    if (swapHunterButton) swapHunterButton->UpdateVisual();
    UpdateShopNotif(true);
    // Idle seconds from an earlier showing must not bring the first ad of this one forward.
    _idleTime = 0.f;
    // The level must equal kRateLevel exactly, so players past it are not asked here; on that
    // level the popup returns with each Init until the user data says rated.
    if (gm && level == kRateLevel && !gm->data.user.rated) PopupRate::Show();
    RewardOffers::OfferOnStart();  // the offline gift, on the first main screen of a launch
}

// The bool is ignored and lets the method serve as a listener of OnMoneyChange. The mark depends
// only on what CanBuySkin answers at that moment, so Init can call this with any value.
void MainScreen::UpdateShopNotif(bool) {
    if (shopNotif) shopNotif->SetActive(PopupShop::CanBuySkin());
}

void MainScreen::Update() {
    // Holding the pointer keeps the count at zero, so it measures the time since the last touch
    // ended. It adds up deltaTime, not the unscaled frame time.
    if (PrimaryPointer::Held())
        _idleTime = 0.f;
    else
        _idleTime += Time::deltaTime();
    auto remote = Singleton<RemoteConfigManager>::Instance();
    // Read anew in each frame, so a changed remote value takes effect while the screen is open;
    // without the manager the built-in default applies.
    const float interval =
        remote ? remote->idleInterAdsShowInterval : RemoteConfigManager::kDefaultIdleInterAdsShowInterval;
    if (_idleTime < interval) return;
    // Reset before the request and whether or not an ad appears. With an interval of 30 s the next
    // request comes after another 30 idle seconds, not in the next frame.
    _idleTime = 0.f;
    if (auto ads = Singleton<AdManager>::Instance()) ads->ShowInterstitialAd(AdPlacement::IdleInter, true);
}

// Collect mode has its own controller and all other modes share GameController. The screen closes
// only after a controller has been found and started; if there is none, the menu stays open and
// the button can be pressed again.
void MainScreen::StartGame() {
    GameManager* gm = Gm();
    if (!gm) return;
    if (gm->currentGameMode == GameMode::Collect) {
        auto collect = CollectGameController::Instance();
        if (!collect) return;
        collect->StartGame();
        Close();
        return;
    }
    auto controller = GameController::Instance();
    if (!controller) return;
    controller->StartGame();
    Close();
}

void MainScreen::ShowSetting() { PopupSetting::Show(); }

void MainScreen::OpenShop() {
    PopupShop::Show();
    Close();
}

void MainScreen::OnInputChange() {
    GameManager* gm = Gm();
    if (!gm || !nameInput) return;
    // The name is stored before the event goes out, so a listener that reads the user data gets
    // the new one.
    gm->data.user.name = nameInput->text();
    if (auto* ev = RecordEvents::Instance()) ev->OnChangeName.Dispatch();
}

// --- template ---------------------------------------------------------------------------

namespace {
const Color kPlay = Colors::FromHex(0x4cc46a);
const Color kPlayShade = Colors::FromHex(0x2f8f48);
const Color kShop = Colors::FromHex(0xffc93c);
const Color kShopShade = Colors::FromHex(0xc98a10);
const Color kSetting = Colors::FromHex(0x8a8fb8);
const Color kSettingShade = Colors::FromHex(0x5d6189);

// A round button of the side columns; its button object takes `name`, so "MainScreen/<name>"
// reaches the control itself.
RewardWidgets::RoundButton Round(const char* name, Transform* parent, Vec2 position, const Color& face,
                                 const Color& shade, const char* caption) {
    RectTransform* rt = UiFactory::CreateRect(std::string(name) + "Button", parent);
    rt->SetAnchoredPosition(position);
    auto parts = RewardWidgets::MakeRoundButton(*rt->gameObject(), face, shade);
    parts.button->gameObject()->SetName(name);
    parts.caption->SetText(caption);
    return parts;
}

// Three bars on the settings button.
void MenuIcon(Transform* face) {
    // The bars are centred at -28, 0 and 28; as each is 16 high, 12 units stay free between
    // neighbours.
    for (int i = -1; i <= 1; ++i)
        RewardWidgets::Piece("Bar", face, Vec2(80.f, 16.f), Vec2(0.f, static_cast<float>(i) * 28.f),
                             Colors::white, 8.f);
}

// A bag with a handle on the shop button.
void BagIcon(Transform* face) {
    RewardWidgets::Piece("Handle", face, Vec2(54.f, 50.f), Vec2(0.f, 30.f), Colors::FromHex(0x7a4a06), 24.f);
    // Takes the colour of the button's face to look like an opening in the handle, so it has to be
    // created after the handle and keep using kShop. The bag follows and covers the lower ends of
    // both.
    RewardWidgets::Piece("HandleHole", face, Vec2(30.f, 34.f), Vec2(0.f, 30.f), kShop, 14.f);
    RewardWidgets::Piece("Bag", face, Vec2(96.f, 80.f), Vec2(0.f, -14.f), Colors::FromHex(0x7a4a06), 16.f);
}
}  // namespace

// Groups the controls under three rectangles anchored to the top edge, the centre and the bottom
// edge, so each group keeps its offset from its own anchor when the screen's height changes.
// Values shown here are placeholders until Init runs.
MainScreen* MainScreen::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<MainScreen>();
    panel->root = PanelBuilder::Root(root);
    panel->openSound = panel->closeSound = TypeSound::None;
    Transform* r = root.transform();

    // --- top: money, settings, level and its progress
    RectTransform* top = PanelBuilder::Anchored("Top", r, Vec2(0.5f, 1.f), Vec2(1080.f, 0.f), Vec2(0.f));
    Transform* t = top->transform();
    panel->money = MoneyTween::Build(t, Vec2(-320.f, -170.f));

    auto setting = Round("Setting", t, Vec2(400.f, -170.f), kSetting, kSettingShade, "SETTINGS");
    MenuIcon(setting.face);
    panel->settingButton = setting.button;

    Text* level = PanelBuilder::Label("LevelLabel", t, LevelText(1), style.fontSize.huge, Vec2(800.f, 150.f),
                                      Vec2(0.f, -340.f));
    level->SetBold(true);
    panel->levelLabel = level;
    panel->levelProgress = LevelProgress::Build(t, Vec2(0.f, -480.f));

    // --- side columns: rewards on the left, shop and hunters on the right
    RectTransform* side = PanelBuilder::Anchored("Side", r, Vec2(0.5f), Vec2(1080.f, 0.f), Vec2(0.f, 250.f));
    Transform* s = side->transform();
    constexpr float kColumnX = 410.f, kRowGap = 250.f;
    // The rows of the left column lie at 0, -250 and -500, and the right column uses the first two
    // of these heights. The screen keeps no reference to the three reward buttons, as none of its
    // methods drive them.
    DailyRewardButton::Build(s, Vec2(-kColumnX, 0.f));
    LuckyWheelButton::Build(s, Vec2(-kColumnX, -kRowGap));
    OnlineRewardButton::Build(s, Vec2(-kColumnX, -2.f * kRowGap));
    auto shop = Round("Shop", s, Vec2(kColumnX, 0.f), kShop, kShopShade, "SHOP");
    BagIcon(shop.face);
    // The badge gets its own name here, and UpdateShopNotif switches it on and off through
    // shopNotif.
    shop.badge->SetName("ShopNotif");
    panel->shopButton = shop.button;
    panel->shopNotif = shop.badge;
    panel->swapHunterButton = SwapHunterButton::Build(s, Vec2(kColumnX, -kRowGap));

    // --- bottom: the name and play
    RectTransform* bottom =
        PanelBuilder::Anchored("Bottom", r, Vec2(0.5f, 0.f), Vec2(1080.f, 0.f), Vec2(0.f));
    Transform* b = bottom->transform();
    Image* nameBox = RewardWidgets::Piece("NameInput", b, Vec2(620.f, 110.f), Vec2(0.f, 560.f),
                                          Colors::FromHex(0xffffff, 0.92f), 55.f);
    nameBox->SetRaycastTarget(true);  // the box is what a finger taps to type a name
    Text* nameText = PanelBuilder::Label("Text", nameBox->transform(), "", style.fontSize.body,
                                         Vec2(560.f, 110.f), Vec2(0.f));
    nameText->SetColor(P::shade);
    nameText->SetBold(true);
    Text* placeholder = PanelBuilder::Label("Placeholder", nameBox->transform(), "Enter your name",
                                            style.fontSize.body, Vec2(560.f, 110.f), Vec2(0.f));
    placeholder->SetColor(P::grey);
    auto* input = nameBox->gameObject()->AddComponent<InputField>();
    input->SetTextComponent(nameText);
    input->SetPlaceholder(placeholder);
    input->SetCharacterLimit(kNameLimit);
    input->SetTargetGraphic(nameBox);
    panel->nameInput = input;

    panel->playButton =
        PanelBuilder::Button("Play", b, "PLAY", Vec2(620.f, 200.f), Vec2(0.f, 330.f), kPlay, kPlayShade);
    // The caption sits somewhere below the button's "Face" child. If either lookup finds nothing,
    // the button just keeps its default text size.
    if (auto* label = panel->playButton->transform()->Find("Face")) {
        if (auto* text = label->gameObject()->GetComponentInChildren<Text>())
            text->SetFontSize(style.fontSize.title);
    }

    // Each listener tests this reference before calling, so a press does nothing once the screen
    // is gone.
    Ref<MainScreen> self(panel);
    panel->playButton->onClick.AddListener(panel, [self] {
        if (self) self->StartGame();
    });
    panel->shopButton->onClick.AddListener(panel, [self] {
        if (self) self->OpenShop();
    });
    panel->settingButton->onClick.AddListener(panel, [self] {
        if (self) self->ShowSetting();
    });
    // The string passed in is ignored because OnInputChange reads the field itself.
    input->onValueChanged.AddListener(panel, [self](const std::string&) {
        if (self) self->OnInputChange();
    });
    return panel;
}

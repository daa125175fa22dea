/*
 * Runs the star-collecting play screen and builds its template. Show opens the panel and Init
 * resets the round: it counts the controller's stars, fills the icon rows and stops game time
 * under the intro until CloseIntro lets it run. Star events then raise the collected count, which
 * lights the icons and calls Win at the full number, while the countdown calls Lose when it
 * expires. RegisterTemplates puts the star icon in place before the screen, because Build looks it
 * up.
 */
#include "game/ui/CollectModePlayScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/characters/CharacterEvents.h"
#include "game/collect/CollectGameController.h"
#include "game/core/ConfigManager.h"
#include "game/core/Utils.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"
#include "game/ui/StarStatus.h"
#include "game/ui/Timer.h"
#include "game/ui/WaypointMarkers.h"
#include "game/ui/ZEButton.h"

void CollectModePlayScreen::Show() {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init();
}

void CollectModePlayScreen::OnDisappear() {
    UIPanel::OnDisappear();
    // The next Show then starts from an empty reference instead of the closed panel.
    _instance.Reset();
}

void CollectModePlayScreen::RegisterEvent() {
    if (auto* ev = CharacterEvents::Instance())
        ev->OnStarCollected.AddListener(this, &CollectModePlayScreen::OnStarClaim);
}

void CollectModePlayScreen::UnregisterEvent() {
    if (auto* ev = CharacterEvents::Existing())
        ev->OnStarCollected.RemoveListener(this, &CollectModePlayScreen::OnStarClaim);
}

void CollectModePlayScreen::Init() {
    if (joystick) joystick->Release();
    if (lookJoystick) lookJoystick->Release();
    if (timer) timer->Init(false);
    auto controller = CollectGameController::Instance();
    // Has to be set before FillRows, which makes that many icons per row; with no controller the
    // count is 0 and the rows stay empty.
    _starCount = controller ? static_cast<int>(controller->stars.size()) : 0;
    _collectedStarCount = 0;
    FillRows();
    if (intro) intro->SetActive(true);
    if (guide) guide->SetActive(false);
    // The match holds still while the intro is up.
    Time::SetTimeScale(0.f);
}

void CollectModePlayScreen::FillRows() {
    // Off at once so the rows lay out without them; the destruction itself comes at the frame's end.
    for (Transform* row : {starStatusContainer.get(), introStarStatusContainer.get()}) {
        if (!row) continue;
        for (Transform* child : row->children()) child->gameObject()->SetActive(false);
        Utils::DestroyChildren(row);
    }
    // Cleared before the template check, so no references to the icons just destroyed remain when
    // there is no template.
    _starStatusList.clear();
    if (!starStatusTemplate) return;
    for (int i = 0; i < _starCount; ++i) {
        // Intro icons are not kept, as they stay unlit; the play row's go into _starStatusList for
        // OnStarClaim to update. With five stars and both rows present, ten icons are made and
        // five are kept.
        if (introStarStatusContainer)
            Instantiate(*starStatusTemplate, introStarStatusContainer.get())->SetStatus(false);
        if (starStatusContainer) {
            StarStatus* icon = Instantiate(*starStatusTemplate, starStatusContainer.get());
            icon->SetStatus(false);
            _starStatusList.push_back(icon);
        }
    }
}

void CollectModePlayScreen::CloseIntro() {
    if (intro) intro->SetActive(false);
    if (guide) guide->SetActive(true);
    // Undoes the zero time scale set by Init; without it the match would stay frozen.
    Time::SetTimeScale(1.f);
}

void CollectModePlayScreen::StartCountDown(int time) {
    if (!timer) return;
    // The callback captures nothing and looks the controller up on expiry, so it does nothing if
    // there is none by then. The false argument marks a loss by time rather than by capture.
    timer->StartTimer(time, [] {
        if (auto controller = CollectGameController::Instance()) controller->Lose(/*getCaught=*/false);
    });
}

void CollectModePlayScreen::OnStarClaim() {
    // Icons light from the front by count, not by which star was touched: after two of five, icons
    // 0 and 1 are lit and 2 to 4 are not.
    _collectedStarCount += 1;
    for (size_t i = 0; i < _starStatusList.size(); ++i)
        if (_starStatusList[i]) _starStatusList[i]->SetStatus(static_cast<int>(i) < _collectedStarCount);
    // The count rises by one per event and returns to 0 in Init, so equality holds at most once
    // per round and Win is not called again by a later event.
    if (_collectedStarCount == _starCount)
        if (auto controller = CollectGameController::Instance()) controller->Win();
}

// --- template ---------------------------------------------------------------------------

namespace {
const Color kGo = Colors::FromHex(0x4cc46a);
const Color kGoShade = Colors::FromHex(0x2f8f48);
const Color kRowBack = Colors::FromHex(0x1d1f45, 0.55f);
constexpr float kStarSpacing = 12.f;
// Down from the top edge (canvas units): the countdown and its freeze button, then the star
// row clear of the button, then the guide.
constexpr float kTimerY = -250.f;
constexpr float kStarRowY = -560.f;
// Centred here with a height of 150, the guide covers -655 to -805.
constexpr float kGuideY = -730.f;
constexpr Vec2 kGuideSize{860.f, 150.f};
const Color kGuideBack = Colors::FromHex(0x1d1f45, 0.6f);

// A centred row of star icons.
Transform* StarRow(const char* name, Transform* parent, Vec2 anchor, Vec2 position) {
    // The rect is a fixed 1000 wide and the layout centres its children, so the icons stay centred
    // as their number changes.
    RectTransform* row =
        PanelBuilder::Anchored(name, parent, anchor, Vec2(1000.f, StarStatus::kSize), position);
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(kStarSpacing);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    return row->transform();
}
}  // namespace

CollectModePlayScreen* CollectModePlayScreen::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    auto* panel = root.AddComponent<CollectModePlayScreen>();
    panel->root = PanelBuilder::Root(root);
    panel->openSound = panel->closeSound = TypeSound::None;
    Transform* r = root.transform();

    // Back to front: the stick's drag area under everything else, then the stars' markers.
    panel->joystick = PanelBuilder::MoveStick(r);
    panel->lookJoystick = PanelBuilder::LookStick(r);
    panel->markers = WaypointMarkers::Build(r);

    // Zero height at the top edge, so the children's negative y offsets count down from the top of
    // the screen.
    RectTransform* top = PanelBuilder::Anchored("Top", r, Vec2(0.5f, 1.f), Vec2(1080.f, 0.f), Vec2(0.f));
    panel->timer = Timer::Build(top->transform(), Vec2(0.f, kTimerY));
    Image* back = UiFactory::CreateImage("StarsBack", top->transform(), kRowBack);
    back->rectTransform()->SetSizeDelta(Vec2(900.f, StarStatus::kSize + 28.f));
    back->rectTransform()->SetAnchoredPosition(Vec2(0.f, kStarRowY));
    back->SetCornerRadius((StarStatus::kSize + 28.f) * 0.5f);
    back->SetRaycastTarget(false);
    // Created after its plate and at the same position, so the icons draw over it.
    panel->starStatusContainer = StarRow("Stars", top->transform(), Vec2(0.5f), Vec2(0.f, kStarRowY));

    // The guide on a soft plate of its own: it stays up over whatever the camera shows.
    Image* guide = UiFactory::CreateImage("Guide", top->transform(), kGuideBack);
    guide->rectTransform()->SetSizeDelta(kGuideSize);
    guide->rectTransform()->SetAnchoredPosition(Vec2(0.f, kGuideY));
    guide->SetCornerRadius(style.cornerRadius);
    guide->SetRaycastTarget(false);
    Text* words = PanelBuilder::Label("Text", guide->transform(),
                                      "Touch every star!\nStand still when the hunter looks.",
                                      style.fontSize.body, kGuideSize - Vec2(40.f, 0.f), Vec2(0.f));
    words->SetWrap(true);
    words->SetRaycastTarget(false);
    panel->guide = guide->gameObject();

    // The intro: a dimmed screen with a card, the stars to find and the button that starts.
    RectTransform* intro = UiFactory::CreateRect("Intro", r);
    PanelBuilder::Stretch(intro);
    PanelBuilder::Backdrop(intro->transform());
    RectTransform* card = PanelBuilder::Card(intro->transform(), Vec2(920.f, 1000.f));
    PanelBuilder::TitleRibbon(card, "COLLECT THE STARS");
    Text* rules = PanelBuilder::Label("Rules", card->transform(),
                                      "Find every star before the time runs out.\n"
                                      "The hunter grabs whoever moves in front of it: "
                                      "stand still and you are just a prop.",
                                      style.fontSize.body, Vec2(800.f, 360.f), Vec2(0.f, 170.f));
    rules->SetWrap(true);
    rules->SetLineSpacing(1.15f);
    panel->introStarStatusContainer = StarRow("Stars", card->transform(), Vec2(0.5f), Vec2(0.f, -90.f));
    panel->closeIntroButton = PanelBuilder::Button("CloseIntro", card->transform(), "GO!", Vec2(420.f, 160.f),
                                                   Vec2(0.f, -330.f), kGo, kGoShade);
    panel->intro = intro->gameObject();

    // The click handler keeps a Ref and tests it before the call, so a click does nothing once the
    // panel is gone.
    Ref<CollectModePlayScreen> self(panel);
    panel->closeIntroButton->onClick.AddListener(panel, [self] {
        if (self) self->CloseIntro();
    });
    // If the icon template is not registered by now this is null, and FillRows then leaves both
    // rows empty.
    panel->starStatusTemplate = Templates::Find<StarStatus>(StarStatus::kTemplateName);
    return panel;
}

void CollectModePlayScreen::RegisterTemplates() {
    // Both templates are registered only when Find does not know them, so calling this again
    // reuses the existing ones.
    if (!Templates::Find<StarStatus>(StarStatus::kTemplateName))
        Templates::Register<StarStatus>(StarStatus::kTemplateName, &StarStatus::Build);
    const TemplateBase* screen = Templates::Find<CollectModePlayScreen>(kTemplateName);
    if (!screen)
        screen = Templates::Register<CollectModePlayScreen>(kTemplateName, &CollectModePlayScreen::Build);
    // Written on each call, whether the screen was found or just registered, so a new
    // ConfigManager gets the entry too.
    if (auto config = Singleton<ConfigManager>::Instance()) config->uiConfig.panelInstances[kId] = screen;
}

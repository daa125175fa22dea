/*
 * Shows the chosen role briefly and passes the choice on when it closes. Show opens the panel, and
 * Init paints it, stores the choice as a callback and starts the closing timer. Close, whether
 * called by the timer or by something else, runs that callback at most once before the base class
 * closes the panel. The match thus learns of the role only at closing, not when the screen
 * appears.
 */
#include "game/ui/RoleSelectedScreen.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/HunterSkinConfig.h"
#include "game/core/PropConfig.h"
#include "game/match/GameController.h"
#include "game/progression/HunterSkinManager.h"
#include "game/progression/OutfitIcon.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"

// The two overloads differ only in the config type, so a null argument must be cast to say which
// role is meant.
void RoleSelectedScreen::Show(const HunterSkinConfig* hunterSkinConfig) {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    // The qualified name calls the base version directly, without virtual dispatch. It comes
    // before Init, which then fills in the content and starts the timer.
    panel->UIPanel::OnAppear();
    panel->Init(hunterSkinConfig);
}

void RoleSelectedScreen::Show(const PropConfig* propConfig) {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->UIPanel::OnAppear();
    panel->Init(propConfig);
}

void RoleSelectedScreen::OnDisappear() {
    UIPanel::OnDisappear();
    // Clears the shared reference, so Instance() no longer returns a screen that has gone.
    _instance.Reset();
}

void RoleSelectedScreen::Close() {
    // Stops the timer, so a screen closed early is not closed again when the two seconds are up.
    _closeLater.Kill();
    // Taken before running: the match's answer may show another screen, which closes this one.
    std::function<void()> onClose = std::move(_onClose);
    // A moved-from std::function is not guaranteed to be empty. Clearing it makes a nested Close,
    // reached from inside onClose(), find nothing to run, so the role is handed over once.
    _onClose = nullptr;
    if (onClose) onClose();
    UIPanel::Close();
}

void RoleSelectedScreen::Init(const HunterSkinConfig* hunterSkinConfig) {
    if (roleName) roleName->SetText("<color=#FF0000>Hunter</color>");
    // Both Init versions set all three pictures on or off, so exactly the one that fits the role
    // is left showing.
    if (roleIcon) roleIcon->gameObject()->SetActive(false);
    if (propIcon) propIcon->SetActive(false);
    if (hunterIcon) {
        hunterIcon->gameObject()->SetActive(true);
        // Without a config the figure is not repainted, and the match is given
        // HunterSkin::Default.
        if (hunterSkinConfig)
            OutfitIcon::Paint(hunterIcon.get(), HunterSkinManager::Address(hunterSkinConfig->id));
    }
    if (roleIconBg) roleIconBg->SetColor(hunterBg);
    AudioAssistant::Shot(TypeSound::HunterSelected);
    const HunterSkin skin = hunterSkinConfig ? hunterSkinConfig->id : HunterSkin::Default;
    // Captures the skin id rather than the config pointer, so the callback does not depend on the
    // config's lifetime.
    _onClose = [skin] {
        if (auto controller = GameController::Instance()) controller->SelectHunter(skin);
    };
    CloseLater();
}

void RoleSelectedScreen::Init(const PropConfig* propConfig) {
    if (roleIconBg) roleIconBg->SetColor(propBg);
    if (hunterIcon) hunterIcon->gameObject()->SetActive(false);
    if (propConfig) {
        if (roleName) roleName->SetText("<color=#00FF00>" + propConfig->name + "</color>");
        if (roleIcon) {
            roleIcon->gameObject()->SetActive(true);
            roleIcon->SetSprite(propConfig->icon);
        }
        if (propIcon) propIcon->SetActive(false);
    } else {
        if (roleName) roleName->SetText("<color=#00FF00>Prop</color>");
        if (roleIcon) roleIcon->gameObject()->SetActive(false);
        if (propIcon) propIcon->SetActive(true);
    }
    // Captures the pointer itself, so the config has to outlive the announcement. A null one is
    // passed on as it is and leaves the prop to the match.
    _onClose = [propConfig] {
        if (auto controller = GameController::Instance()) controller->SelectHider(propConfig);
    };
    CloseLater();
}

void RoleSelectedScreen::CloseLater() {
    // Replaces a timer that is still running, so a repeated Init starts the full two seconds
    // again.
    _closeLater.Kill();
    Ref<RoleSelectedScreen> self(this);
    _closeLater = Tweens::DelayedCall(
                      kShowSeconds,
                      [self] {
                          // The panel may have been destroyed or switched off in the meantime, and
                          // then there is nothing left to close.
                          if (self && self->gameObject()->activeSelf()) self->Close();
                      },
                      /*ignoreTimeScale=*/true)
                      .SetTarget(this);
}

RoleSelectedScreen* RoleSelectedScreen::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    auto* panel = root.AddComponent<RoleSelectedScreen>();
    panel->root = PanelBuilder::Root(root);
    // The announcement sweeps in; the hunter's adds its own chord (Init).
    panel->openSound = TypeSound::Transition2;
    panel->closeSound = TypeSound::None;
    PanelBuilder::Backdrop(root.transform());
    Transform* r = root.transform();

    PanelBuilder::Label("Caption", r, "YOU ARE", style.fontSize.title, Vec2(900.f, 130.f), Vec2(0.f, 430.f))
        ->SetBold(true);
    // The disc's diameter, from which the other sizes follow: half of it, 260, as corner radius
    // turns the square into a circle, and the prop's picture is 520 - 140 = 380 wide.
    constexpr float kDisc = 520.f;
    Image* shade = UiFactory::CreateImage("Shade", r, P::shade);
    shade->rectTransform()->SetSizeDelta(Vec2(kDisc));
    // Same disc, 24 units lower and created before the coloured one, so only a crescent shows
    // beneath it.
    shade->rectTransform()->SetAnchoredPosition(Vec2(0.f, -24.f));
    shade->SetCornerRadius(kDisc * 0.5f);
    shade->SetRaycastTarget(false);
    Image* bg = UiFactory::CreateImage("RoleIconBg", r, panel->propBg);
    bg->rectTransform()->SetSizeDelta(Vec2(kDisc));
    bg->SetCornerRadius(kDisc * 0.5f);
    bg->SetRaycastTarget(false);
    panel->roleIconBg = bg;
    Image* icon = UiFactory::CreateImage("RoleIcon", bg->transform(), Colors::white);
    icon->rectTransform()->SetSizeDelta(Vec2(kDisc - 140.f));
    icon->SetRaycastTarget(false);
    panel->roleIcon = icon;
    panel->hunterIcon = OutfitIcon::Build(bg->transform(), "", Vec2(kDisc - 150.f), Vec2(0.f, -10.f));
    Text* unknown = PanelBuilder::Label("PropIcon", bg->transform(), "?", style.fontSize.huge * 2,
                                        Vec2(kDisc), Vec2(0.f, 10.f));
    unknown->SetBold(true);
    panel->propIcon = unknown->gameObject();

    // Placed from the disc's lower edge: -260 - 140 = -400.
    Text* name = PanelBuilder::Label("RoleName", r, "", style.fontSize.huge, Vec2(1040.f, 180.f),
                                     Vec2(0.f, -kDisc * 0.5f - 140.f));
    name->SetBold(true);
    panel->roleName = name;
    return panel;
}

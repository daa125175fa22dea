/*
 * Keeps a marker over the player's character and announces the hiders the bot hunter finds. Show
 * opens the panel and hands Init the transform to follow; LateUpdate then projects its position
 * through the main camera, and the bot event calls FoundHider, which passes the name to Announce.
 * HidePlayerInfo switches marker and announcement off, and Init switches them on again for the
 * next search.
 */
#include "game/ui/HunterSearchingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/UiSystem.h"
#include "game/bots/BotEvents.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/PanelShow.h"

namespace {
constexpr float kBadgeSize = 110.f;  // canvas units
constexpr float kStemHeight = 70.f;
const Color kPointerColor = Colors::FromHex(0xffc93c);
}  // namespace

void HunterSearchingScreen::Show(Transform* player) {
    auto* panel = PanelShow::Open(_instance);
    if (!panel) return;
    panel->OnAppear();
    panel->Init(player);
}

void HunterSearchingScreen::Init(Transform* player) {
    if (foundNotif) {
        Tweens::Kill(foundNotif.get());
        foundNotif->SetText("");
        // HidePlayerInfo may have switched the label off in an earlier search.
        foundNotif->gameObject()->SetActive(true);
    }
    _player = player;
    _mainCamera = Camera::main();
    if (pointer) pointer->gameObject()->SetActive(true);
    // Places the marker at once, so it does not first show where the last search left it.
    LateUpdate();
}

void HunterSearchingScreen::OnDisappear() {
    UIPanel::OnDisappear();
    _instance.Reset();
}

void HunterSearchingScreen::RegisterEvent() {
    if (auto* ev = BotEvents::Instance())
        ev->OnBotFoundHider.AddListener(this, &HunterSearchingScreen::FoundHider);
}

void HunterSearchingScreen::UnregisterEvent() {
    if (auto* ev = BotEvents::Existing())
        ev->OnBotFoundHider.RemoveListener(this, &HunterSearchingScreen::FoundHider);
}

void HunterSearchingScreen::LateUpdate() {
    if (!_player || !pointer) return;
    // A missing camera is looked up again on each call; until there is one, the marker stays where
    // it is.
    if (!_mainCamera) _mainCamera = Camera::main();
    if (!_mainCamera) return;
    // The lift is added in the world, before the projection, so it follows the camera's view
    // instead of being a fixed distance on the screen.
    const Vec3 screen = _mainCamera->WorldToScreenPoint(_player->position() + Vec3(0.f, kPointerLift, 0.f));
    const Vec2 at = UiSystem::SceneToUi(Vec2(screen.x, screen.y));
    // Only x and y come from the projection; the marker keeps its own depth.
    pointer->transform()->SetPosition(Vec3(at.x, at.y, pointer->transform()->position().z));
}

void HunterSearchingScreen::HidePlayerInfo() {
    if (pointer) pointer->gameObject()->SetActive(false);
    if (foundNotif) foundNotif->gameObject()->SetActive(false);
}

void HunterSearchingScreen::FoundHider(std::string hiderName) { Announce(foundNotif.get(), hiderName); }

void HunterSearchingScreen::Announce(Text* label, const std::string& hiderName) {
    if (!label) return;
    label->SetText(hiderName + "\nFound!");
    // A new announcement restarts the wait of the one it replaces.
    Tweens::Kill(label);
    // With finds at 0 s and 1 s, the clearing due at 1.5 s is killed and the second name stays
    // until 2.5 s. The Ref is checked later because the label may be gone by then.
    Ref<Text> target(label);
    Tweens::DelayedCall(
        kFoundNotifSeconds,
        [target] {
            if (target) target->SetText("");
        },
        /*ignoreTimeScale=*/true)
        .SetTarget(label);
}

HunterSearchingScreen* HunterSearchingScreen::Build(GameObject& root) {
    const UiStyle& style = UiStyle::Current();
    auto* panel = root.AddComponent<HunterSearchingScreen>();
    panel->root = PanelBuilder::Root(root);
    panel->openSound = TypeSound::None;
    panel->closeSound = TypeSound::None;

    // The marker: a badge on a stem whose foot (the pivot) stands on the player.
    RectTransform* pointer = UiFactory::CreateRect("Pointer", root.transform());
    pointer->SetAnchors(Vec2(0.f), Vec2(0.f));
    pointer->SetPivot(Vec2(0.5f, 0.f));
    pointer->SetSizeDelta(Vec2(kBadgeSize, kBadgeSize + kStemHeight));
    Image* stem = UiFactory::CreateImage("Stem", pointer->transform(), kPointerColor);
    stem->rectTransform()->SetAnchors(Vec2(0.5f, 0.f), Vec2(0.5f, 0.f));
    stem->rectTransform()->SetPivot(Vec2(0.5f, 0.f));
    // The badge begins 70 units up and the stem is 80 high, so they overlap by 10 and no gap shows
    // under the round badge.
    stem->rectTransform()->SetSizeDelta(Vec2(14.f, kStemHeight + 10.f));
    stem->SetCornerRadius(7.f);
    stem->SetRaycastTarget(false);
    Image* badge = UiFactory::CreateImage("Badge", pointer->transform(), kPointerColor);
    badge->rectTransform()->SetAnchors(Vec2(0.5f, 1.f), Vec2(0.5f, 1.f));
    badge->rectTransform()->SetPivot(Vec2(0.5f, 1.f));
    badge->rectTransform()->SetSizeDelta(Vec2(kBadgeSize));
    badge->SetCornerRadius(kBadgeSize * 0.5f);
    badge->SetRaycastTarget(false);
    Text* you = PanelBuilder::Label("You", badge->transform(), "YOU", style.fontSize.small, Vec2(kBadgeSize),
                                    Vec2(0.f));
    you->SetColor(PanelBuilder::Palette::accentText);
    you->SetBold(true);
    panel->pointer = pointer;

    Text* notif = PanelBuilder::Label("FoundNotif", root.transform(), "", style.fontSize.title,
                                      Vec2(1000.f, 260.f), Vec2(0.f, 520.f));
    notif->SetBold(true);
    // Hider names are shown literally, without reading markup in them.
    notif->SetRichText(false);
    panel->foundNotif = notif;
    return panel;
}

/*
 * Assembles the player's hider from child objects and components, then runs its scripted moments
 * in a match. Build creates the parts and connects them by reference; Awake subscribes to the name
 * and shop events, and OnDestroy removes those listeners. Hide, Reveal and Victory switch between
 * prop and person through the toggle, and the last two also trigger the outfit's animator. A catch
 * ends in a delayed call that tells the controller of the current game mode about the loss. The
 * scripted moments check their references, so a player without some part skips that step.
 */
#include "game/characters/Player.h"

#include "engine/anim/Animator.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/fx/OutlineHighlight.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/Tweens.h"
#include "game/characters/CharacterName.h"
#include "game/characters/CharacterTuning.h"
#include "game/characters/LookAtTarget.h"
#include "game/characters/PlayerHiderAnimationEventListener.h"
#include "game/characters/PlayerMovement.h"
#include "game/characters/PlayerPropToggle.h"
#include "game/collect/CollectGameController.h"
#include "game/core/AnimatorParam.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/RecordEvents.h"
#include "game/match/GameController.h"
#include "game/match/GameControllerHiderLoseState.h"
#include "game/match/MatchScreens.h"
#include "game/progression/ProgressionEvents.h"
#include "game/progression/SkinManager.h"
#include "game/progression/SkinPreview.h"
#include "game/progression/SkinSync.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/ZEVibrate.h"

namespace {
constexpr float kCenterHeight = 1.f;  // metres above the feet: where the rigs look
// The shop covers the lower half of the screen: its rig stands back and looks below the feet, so
// the whole outfit, hat to shoes, shows in the band above the shop's panel.
constexpr Vec3 kShopRigOffset{0.f, 1.9f, 5.1f};
constexpr float kShopLookHeight = -0.7f;
// The orbit rig's rings, (height, radius) in metres, and where it starts between them [0, 1].
constexpr Vec2 kOrbitTop{7.f, 3.5f}, kOrbitMiddle{3.6f, 6.f}, kOrbitBottom{1.f, 4.5f};
constexpr float kOrbitStartHeight = 0.6f;

// Makes a child object with a camera that looks straight at `lookAt`. The offset is in the
// parent's axes, so the rig goes along with the root but does not turn with Body.
VirtualCamera* MakeRig(GameObject& parent, std::string name, const Vec3& offset, Transform* lookAt) {
    GameObject* go = GameObject::Create(std::move(name), parent.transform());
    go->transform()->SetLocalPosition(offset);
    auto* rig = go->AddComponent<VirtualCamera>();
    rig->aimMode = CameraAimMode::HardLookAt;
    rig->SetLookAt(lookAt);
    return rig;
}
}  // namespace

Player* Player::Build(GameObject& root, const CharacterTuning& tuning) {
    auto* controller = root.AddComponent<CharacterController>();
    controller->SetRadius(tuning.controllerRadius);
    controller->SetHeight(tuning.controllerHeight);
    // Half the height plus the skin lifts the capsule's bottom one skin width above the root. At
    // height 1.7 the centre is at 0.85 plus the skin.
    controller->SetCenter(Vec3(0.f, tuning.controllerHeight * 0.5f + controller->skinWidth(), 0.f));

    GameObject* center = GameObject::Create("Center", root.transform());
    center->transform()->SetLocalPosition(Vec3(0.f, kCenterHeight, 0.f));
    GameObject* space = GameObject::Create("MovementSpace", root.transform());
    GameObject* body = GameObject::Create("Body", root.transform());  // turns to face the way it goes
    GameObject* person = GameObject::Create("Person", body->transform());
    auto* skins = person->AddComponent<SkinManager>();
    // Beside Person under Body, so either form turns with the movement's rotTrans. It starts off
    // because the player starts as a person.
    GameObject* propRoot = GameObject::Create("PropRoot", body->transform());
    propRoot->SetActive(false);
    // Must sit on the same object as the SkinManager, which it finds with GetComponent.
    person->AddComponent<PlayerHiderAnimationEventListener>();

    auto* movement = root.AddComponent<PlayerMovement>();
    movement->controller = controller;
    movement->skinManager = skins;
    movement->movementSpace = space->transform();
    movement->rotTrans = body->transform();
    movement->speed = tuning.playerSpeed;
    movement->rotSpeed = tuning.playerRotSpeed;

    auto* toggle = root.AddComponent<PlayerPropToggle>();
    toggle->movement = movement;
    toggle->model = person;
    toggle->objRoot = propRoot;
    toggle->poofFx.preset = "poof";
    toggle->propHighlightEffect = body->AddComponent<OutlineHighlight>();

    auto* player = root.AddComponent<Player>();
    player->movement = movement;
    player->propToggle = toggle;
    player->center = center->transform();
    Transform* c = center->transform();
    player->previewVCam = MakeRig(root, "PreviewVCam", Vec3(0.f, 1.6f, 3.2f), c);
    // The shop rig gets a look point of its own, 0.7 metres below the root, so it can aim low
    // while Center stays at 1 metre for the other rigs.
    GameObject* shopLook = GameObject::Create("ShopLookAt", root.transform());
    shopLook->transform()->SetLocalPosition(Vec3(0.f, kShopLookHeight, 0.f));
    player->shopPreviewVCam = MakeRig(root, "ShopPreviewVCam", kShopRigOffset, shopLook->transform());
    player->topDownVCam = MakeRig(root, "TopDownVCam", Vec3(0.f, 12.f, -4.f), c);
    player->nearTopDownVCam = MakeRig(root, "NearTopDownVCam", Vec3(0.f, 6.f, -2.5f), c);
    player->observeVCam = MakeRig(root, "ObserveVCam", Vec3(0.f, 3.2f, -3.5f), c);
    // Leaves the rig's rotation alone until Observe gives it a target.
    player->observeVCamFollow = player->observeVCam->gameObject()->AddComponent<LookAtTarget>();

    GameObject* follow = GameObject::Create("FollowVCam", root.transform());
    auto* orbit = follow->AddComponent<FreeLookCamera>();
    orbit->SetFollow(root.transform());
    orbit->SetLookAt(c);
    // Far enough back that a tall prop leaves room for the place around it.
    orbit->orbits = {
        {{kOrbitTop.x, kOrbitTop.y}, {kOrbitMiddle.x, kOrbitMiddle.y}, {kOrbitBottom.x, kOrbitBottom.y}}};
    orbit->yAxis.value = kOrbitStartHeight;
    movement->freeLockCam = orbit;
    player->followVCam = orbit;

    GameObject* tag = GameObject::Create("NameTag", root.transform());
    tag->transform()->SetLocalPosition(Vec3(0.f, CharacterName::kHeight, 0.f));
    auto* name = tag->AddComponent<CharacterName>();
    name->nameText = GameObject::Create("Text", tag->transform());
    player->characterName = name;
    player->confetti = {"confetti", root.transform(), Vec3(0.f, 1.5f, 0.f)};
    player->bloodSplat = {"blood_splat", root.transform(), Vec3(0.f, 1.f, 0.f)};
    // Default until the equipped outfit is known (no game manager in a sandbox); the shop's
    // choices show on the player too.
    skins->SetSkin(Skin::Default);
    person->AddComponent<SkinSync>()->skinManager = skins;
    person->AddComponent<SkinPreview>()->skinManager = skins;
    return player;
}

// Switches off the observe and shop rigs alone; the preview, top-down and follow rigs keep their
// state until Init.
void Player::Awake() {
    if (observeVCam) observeVCam->gameObject()->SetActive(false);
    if (auto* ev = RecordEvents::Instance()) ev->OnChangeName.AddListener(this, &Player::UpdateName);
    if (auto* ev = ProgressionEvents::Instance()) {
        ev->OnOpenShop.AddListener(this, &Player::EnableShopPreviewVCam);
        ev->OnCloseShop.AddListener(this, &Player::DisableShopPreviewVCam);
    }
    DisableShopPreviewVCam();
}

// Mirrors Awake: a listener added there needs its counterpart here, with the same object and
// method.
void Player::OnDestroy() {
    if (auto* ev = RecordEvents::Existing()) ev->OnChangeName.RemoveListener(this, &Player::UpdateName);
    if (auto* ev = ProgressionEvents::Existing()) {
        ev->OnOpenShop.RemoveListener(this, &Player::EnableShopPreviewVCam);
        ev->OnCloseShop.RemoveListener(this, &Player::DisableShopPreviewVCam);
    }
}

void Player::Init() {
    // The follow rig is cast to its base type because the elements of a braced list must share one
    // type for the loop to compile.
    for (VirtualCamera* rig :
         {observeVCam.get(), static_cast<VirtualCamera*>(followVCam.get()), previewVCam.get(),
          shopPreviewVCam.get(), topDownVCam.get(), nearTopDownVCam.get()})
        if (rig) rig->gameObject()->SetActive(false);
}

bool Player::IsSus() const { return propToggle && propToggle->CheckSus(); }
// Tells the form, not the speed: a person standing still counts as moving. Without a toggle there
// is no prop form, so the answer is true.
bool Player::IsMoving() const { return !propToggle || !propToggle->IsProp(); }

void Player::StopMoving() {
    if (movement) movement->SetMovable(false);
}

void Player::Hide() {
    // Sets the jumping flag, not the SetMovable switch that StopMoving uses; nothing in this class
    // clears it again.
    if (movement) movement->isJumping = true;
    if (propToggle) {
        propToggle->ToggleProp(true, false);
        propToggle->SetOutline(true);
    }
    if (characterName) characterName->SetActive(false);
    if (propToggle) propToggle->SetFade(true);
}

// Both the turning component and the rig get the target before the switch, so the camera is
// already aimed when it goes live. Without a GameController only the aim changes.
void Player::Observe(Transform* target) {
    if (observeVCamFollow) observeVCamFollow->lookAtTarget = target;
    if (observeVCam) observeVCam->SetLookAt(target);
    if (auto controller = GameController::Instance()) controller->ChangeActiveCam(observeVCam.get());
}

void Player::Reveal() {
    // The person comes back first, so that the caught reaction below plays on a visible outfit.
    if (propToggle) {
        propToggle->ToggleProp(false, false);
        propToggle->SetFade(false);
    }
    if (characterName) characterName->SetActive(false);
    // Set before the delay: whoever asks IsAlive during the 1.5 seconds already sees the player as
    // caught.
    _isAlive = false;
    SkinManager* skins = movement ? movement->GetSkinManager() : nullptr;
    if (skins && skins->CurrentSkin().animator)
        skins->CurrentSkin().animator->SetTrigger(AnimatorParam::GetCaught);
    AudioAssistant::ScreamSound(skins ? skins->CurrentSkin().isMale : true);
    ZEVibrate::Haptic(ZeHapticTypes::MediumImpact);
    if (const auto& hideRow = MatchScreens::Get().hidePlayerInfo) hideRow();
    // The callback captures nothing, since the player may be gone when it runs; it looks the
    // managers up again and stops if there is no game manager. Ignoring the time scale keeps the
    // wait at 1.5 real seconds in a slowed or paused game.
    Tweens::DelayedCall(
        kLoseDelay,
        [] {
            auto gm = LiveSingleton<GameManager>();
            if (!gm) return;
            // Collect matches report the loss to their own controller and return; other modes
            // change GameController's state instead.
            if (gm->currentGameMode == GameMode::Collect) {
                if (auto controller = CollectGameController::Instance()) controller->Lose(/*getCaught=*/true);
                return;
            }
            if (auto controller = GameController::Instance())
                controller->ChangeState(std::make_unique<GameControllerHiderLoseState>(controller.get()));
        },
        /*ignoreTimeScale=*/true);
}

void Player::Victory() {
    if (propToggle) propToggle->ToggleProp(false, false);
    SkinManager* skins = movement ? movement->GetSkinManager() : nullptr;
    if (skins && skins->CurrentSkin().animator)
        skins->CurrentSkin().animator->SetTrigger(AnimatorParam::Victory);
    auto gm = LiveSingleton<GameManager>();
    // Only Normal mode switches to the follow rig; elsewhere the active camera stays.
    if (gm && gm->currentGameMode == GameMode::Normal)
        if (auto controller = GameController::Instance()) controller->ChangeActiveCam(followVCam.get());
    // Outside the mode check, so the player turns in the other modes too.
    if (movement) movement->FaceFollowCamera();
    confetti.Play();
}

// The event brings no name along: it is read from the user data at the time of the call.
void Player::UpdateName() {
    auto gm = LiveSingleton<GameManager>();
    if (gm && characterName) characterName->SetName(gm->data.user.name);
}

void Player::EnableShopPreviewVCam() {
    if (shopPreviewVCam) shopPreviewVCam->gameObject()->SetActive(true);
}

void Player::DisableShopPreviewVCam() {
    if (shopPreviewVCam) shopPreviewVCam->gameObject()->SetActive(false);
}

#include "game/characters/PlayerHunter.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterRig.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/OutlineHighlight.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/characters/CharacterEvents.h"
#include "game/characters/CharacterTuning.h"
#include "game/characters/IProp.h"
#include "game/characters/PlayerHunterAnimationEventListener.h"
#include "game/characters/PropCheck.h"
#include "game/core/AnimatorParam.h"
#include "game/core/LiveSingleton.h"
#include "game/match/GameController.h"
#include "game/match/GameControllerBeHunterState.h"
#include "game/match/MatchEvents.h"
#include "game/match/Trampoline.h"
#include "game/progression/HunterSkinManager.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/ZEVibrate.h"

namespace {
Object* AsObject(IProp* prop) { return dynamic_cast<Object*>(prop); }

// Where the first-person arms reach, in the camera's space (metres): from below the eyes,
// beside the chin (the direction), to the hands in the lower part of a portrait view.
struct ArmInView {
    const char* part;
    Vec3 shoulder, hand;
};
constexpr float kFpvNearClip = 0.05f;  // metres: the hands come close to the eyes
// Of the outfit's own size: arms this near the eyes look huge. At this size each fist is about a
// fifth of a portrait view wide.
constexpr float kFpvArmScale = 0.45f;
const Vec3 kHoldPoint(0.f, -0.5f, 1.1f);  // where a held thing stands, camera space (metres)
constexpr float kHeldScale = 0.5f;        // of its own size
// The hands sit in the lower part of the view, either side of the aim, clear of the middle
// where the scan ring shows.
const ArmInView kArmsInView[] = {
    {"ArmL", Vec3(-0.2f, -0.38f, 0.2f), Vec3(-0.085f, -0.17f, 0.55f)},
    {"ArmR", Vec3(0.2f, -0.38f, 0.2f), Vec3(0.085f, -0.17f, 0.55f)},
};
// The game camera comes into the eyes quickly, so the start overlay's count already shows the
// hunter's own view and hands (the brain's default blend would take most of it).
constexpr float kFpvBlendSeconds = 0.35f;

Transform* FindPart(Transform* root, std::string_view name) {
    for (Transform* child : root->children()) {
        if (child->gameObject()->name() == name) return child;
        if (Transform* found = FindPart(child, name)) return found;
    }
    return nullptr;
}

bool Under(const Transform* t, const Transform* ancestor) {
    for (; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}
}  // namespace

PlayerHunter* PlayerHunter::Build(GameObject& root, const CharacterTuning& tuning) {
    auto* controller = root.AddComponent<CharacterController>();
    controller->SetRadius(tuning.controllerRadius);
    controller->SetHeight(tuning.controllerHeight);
    controller->SetCenter(Vec3(0.f, tuning.controllerHeight * 0.5f + controller->skinWidth(), 0.f));

    GameObject* cam = GameObject::Create("FpvCam", root.transform());
    cam->transform()->SetLocalPosition(Vec3(0.f, kEyeHeight, 0.f));
    auto* fpv = cam->AddComponent<VirtualCamera>();
    fpv->priority = 20;
    fpv->lens.fieldOfView = tuning.playerHunter.fieldOfView;
    fpv->lens.nearClipPlane = kFpvNearClip;
    // The hands, seen by the first-person camera.
    GameObject* hands = GameObject::Create("FpvModel", cam->transform());
    hands->transform()->SetLocalPosition(Vec3(0.f, -0.5f, 0.3f));
    auto* fpvSkins = hands->AddComponent<HunterSkinManager>();
    // The check volume: a box ahead of the eyes reaching down to the floor.
    GameObject* check = GameObject::Create("PropCheck", cam->transform());
    check->transform()->SetLocalPosition(Vec3(0.f, -0.2f, 1.2f));
    auto* box = check->AddComponent<BoxCollider>();
    box->SetSize(Vec3(1.f, 3.f, 1.6f));
    box->SetIsTrigger(true);
    auto* propCheck = check->AddComponent<PropCheck>();
    propCheck->col = box;

    GameObject* body = GameObject::Create("TpvModel", root.transform());
    auto* tpvSkins = body->AddComponent<HunterSkinManager>();
    GameObject* tpvCamGo = GameObject::Create("TpvCam", root.transform());
    tpvCamGo->transform()->SetLocalPosition(Vec3(0.f, 2.2f, -3.2f));
    auto* tpv = tpvCamGo->AddComponent<VirtualCamera>();
    tpv->aimMode = CameraAimMode::HardLookAt;
    tpv->priority = 20;
    tpv->SetLookAt(body->transform());

    auto* hunter = root.AddComponent<PlayerHunter>();
    hands->AddComponent<PlayerHunterAnimationEventListener>()->playerHunter = hunter;
    hunter->propCheck = propCheck;
    hunter->fpvCam = fpv;
    hunter->tpvCam = tpv;
    hunter->characterController = controller;
    hunter->fpvSkinManager = fpvSkins;
    hunter->tpvSkinManager = tpvSkins;
    hunter->speed = tuning.playerHunter.speed;
    hunter->rotSpeed = tuning.playerHunter.rotSpeed;
    hunter->scanTime = tuning.playerHunter.scanTime;
    hunter->getPropDistance = tuning.playerHunter.getPropDistance;
    hunter->confetti = {"confetti", root.transform(), Vec3(0.f, 1.5f, 0.f)};
    hunter->SetSkin(HunterSkin::Default);
    return hunter;
}

Transform* PlayerHunter::Cam() const { return fpvCam ? fpvCam->transform() : nullptr; }

float PlayerHunter::Fov() const { return fpvCam ? fpvCam->lens.fieldOfView : _initFov; }

void PlayerHunter::Awake() {
    if (Transform* cam = Cam()) _camInitLocalPos = cam->localPosition();
    if (fpvCam) _initFov = fpvCam->lens.fieldOfView;
    _targetYRot = transform()->eulerAngles().y;
    if (fpvSkinManager) fpvSkinManager->gameObject()->SetActive(true);
    if (tpvSkinManager) tpvSkinManager->gameObject()->SetActive(false);
    if (tpvCam) tpvCam->gameObject()->SetActive(false);
    // Now: the phase makes the first-person rig live in this frame.
    QuickBlendIntoEyes();
    if (propCheck) {
        propCheck->onPropEnter.AddListener(this, &PlayerHunter::OnPropCollisionEnter);
        propCheck->onPropExit.AddListener(this, &PlayerHunter::OnPropCollisionExit);
    }
    if (auto* ev = MatchEvents::Instance()) {
        ev->OnPlayerHunterWin.AddListener(this, &PlayerHunter::StopScanning);
        ev->OnPlayerHunterWin.AddListener(this, &PlayerHunter::Victory);
    }
}

void PlayerHunter::Start() {
    if (characterController) characterController->SimpleMove(Vec3(0.f));
}

void PlayerHunter::QuickBlendIntoEyes() const {
    Camera* camera = Camera::main();
    CameraBrain* brain = camera ? camera->GetComponent<CameraBrain>() : nullptr;
    if (!brain || !fpvCam) return;
    const std::string& eyes = fpvCam->gameObject()->name();
    for (const CameraCustomBlend& blend : brain->customBlends)
        if (blend.to == eyes) return;  // set by an earlier hunter of this scene
    CameraCustomBlend blend;
    blend.to = eyes;
    blend.blend = {CameraBlendStyle::EaseOut, kFpvBlendSeconds};
    brain->customBlends.push_back(blend);
}

void PlayerHunter::OnDestroy() {
    if (auto* ev = MatchEvents::Existing()) {
        ev->OnPlayerHunterWin.RemoveListener(this, &PlayerHunter::StopScanning);
        ev->OnPlayerHunterWin.RemoveListener(this, &PlayerHunter::Victory);
    }
}

void PlayerHunter::Face(const Vec3& point) {
    const Vec3 from = Cam() ? Cam()->position() : transform()->position();
    const Vec3 d = point - from;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    _targetYRot = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    // Looking down is a positive pitch.
    _targetXRot = std::clamp(std::atan2(-d.y, flat) * Mathf::Rad2Deg, kMinPitch, kMaxPitch);
    if (Transform* cam = Cam()) {
        const Vec3 e = cam->localEulerAngles();
        cam->SetLocalEulerAngles(Vec3(_targetXRot, e.y, e.z));
    }
    const Vec3 e = transform()->eulerAngles();
    transform()->SetEulerAngles(Vec3(e.x, _targetYRot, e.z));
}

void PlayerHunter::SetSkin(HunterSkin skin) {
    if (fpvSkinManager) {
        const bool changed =
            !fpvSkinManager->CurrentSkin().animator || fpvSkinManager->CurrentSkinId() != skin;
        fpvSkinManager->SetSkin(skin);
        if (changed) FitHandsToView();
    }
    if (tpvSkinManager) tpvSkinManager->SetSkin(skin);
}

void PlayerHunter::FitHandsToView() {
    Animator* animator = fpvSkinManager ? fpvSkinManager->CurrentSkin().animator.get() : nullptr;
    Transform* cam = Cam();
    if (!animator || !cam) return;
    Transform* outfit = animator->transform();
    auto* rig = animator->GetComponent<CharacterRig>();
    // Back to the model's rest pose; the arms placed below become the rest the animator poses.
    if (rig) rig->Rebind();
    std::vector<Transform*> arms;
    for (const ArmInView& arm : kArmsInView) {
        Transform* t = FindPart(outfit, arm.part);
        if (!t) continue;
        const Vec3 reach = cam->TransformDirection(glm::normalize(arm.hand - arm.shoulder));
        // The arm hangs along its -y: that axis goes along the reach, x stays the view's right.
        const Vec3 y = -reach;
        Vec3 x = cam->right() - glm::dot(cam->right(), y) * y;
        x = glm::length(x) > 1e-4f ? glm::normalize(x) : cam->right();
        // Straight under the outfit, so that the body's own sway does not swing them.
        t->SetParent(outfit, true);
        t->SetLocalScale(t->localScale() * kFpvArmScale);
        // The hand lands where it is wanted; the shoulder is wherever the arm's length puts it.
        const Transform* hand = t->children().empty() ? nullptr : t->children().front();
        const float length =
            hand ? glm::length(hand->position() - t->position()) : glm::length(arm.hand - arm.shoulder);
        t->SetPositionAndRotation(cam->TransformPoint(arm.hand) - reach * length,
                                  glm::quat_cast(glm::mat3(x, y, glm::cross(x, y))));
        arms.push_back(t);
    }
    // What the hunter holds stands upright before the eyes, small enough to be seen whole; held
    // in the hand as the arm points, a whole hider would lie along the view.
    if (Transform* holder = fpvSkinManager->CurrentSkin().propContainer.get()) {
        holder->SetParent(outfit, true);
        holder->SetPositionAndRotation(cam->TransformPoint(kHoldPoint), cam->rotation());
        holder->SetLocalScale(Vec3(kHeldScale));
    }
    // Only the arms show: the rest of the body would fill the view.
    for (MeshRenderer* renderer : outfit->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        renderer->SetBlobShadowRadius(0.f);
        const bool arm = std::any_of(arms.begin(), arms.end(),
                                     [&](Transform* a) { return Under(renderer->transform(), a); });
        renderer->SetEnabled(arm);
    }
    if (rig) {
        rig->PartTransform(BodyPart::ArmL);
        rig->PartTransform(BodyPart::ArmR);
    }
}

void PlayerHunter::ResetPropCheck() {
    _currentProp = nullptr;
    _currentPropObject.Reset();
    _isGettingProp = false;
    if (propCheck) propCheck->ResetCollider();
}

void PlayerHunter::StopScanning() {
    StopAllRoutines();
    Tweens::Kill(std::string(kGetPropId));
    _isGettingProp = true;
}

void PlayerHunter::Victory() {
    if (auto controller = GameController::Instance()) controller->ChangeActiveCam(tpvCam.get());
    if (fpvSkinManager) fpvSkinManager->gameObject()->SetActive(false);
    if (tpvSkinManager) {
        tpvSkinManager->gameObject()->SetActive(true);
        Tweens::LocalRotate(tpvSkinManager->transform(), Vec3(0.f, 180.f, 0.f), 0.4f);
        if (Animator* animator = tpvSkinManager->CurrentSkin().animator.get())
            animator->SetTrigger(AnimatorParam::Victory);
    }
    confetti.Play();
}

void PlayerHunter::Update() {
    if (_isGettingProp) return;
    Look();
    if (!_jumping) Walk();
}

void PlayerHunter::OnTriggerEnter(Collider* other) {
    if (!other || _jumping || !other->CompareTag(std::string(Trampoline::kTag))) return;
    if (auto* pad = other->GetComponent<Trampoline>(); pad && pad->Destination())
        Jump(pad->Destination()->position());
}

void PlayerHunter::Jump(const Vec3& destination) {
    // The flight a hider makes: straight across, over an arc that overshoots a little on landing.
    _jumping = true;
    Transform* t = transform();
    Tweens::MoveX(t, destination.x, kJumpSeconds).SetEase(Ease::Linear);
    Tweens::MoveZ(t, destination.z, kJumpSeconds).SetEase(Ease::Linear);
    Ref<PlayerHunter> self(this);
    Tweens::MoveY(t, destination.y, kJumpSeconds).SetEase(Ease::OutBack).OnComplete([self] {
        if (self) self->_jumping = false;
    });
    AudioAssistant::Shot(TypeSound::Trampoline);
}

void PlayerHunter::Look() {
    const float dt = Time::deltaTime();
    _targetYRot += Input::GetAxis("HorizontalRot") * rotSpeed * dt;
    _targetXRot -= Input::GetAxis("VerticalRot") * rotSpeed * dt;
    _targetXRot = std::clamp(_targetXRot, kMinPitch, kMaxPitch);
    if (Transform* cam = Cam()) {
        const Vec3 e = cam->localEulerAngles();
        cam->SetLocalEulerAngles(Vec3(_targetXRot, e.y, e.z));
    }
    const Vec3 e = transform()->eulerAngles();
    transform()->SetEulerAngles(Vec3(e.x, _targetYRot, e.z));
}

void PlayerHunter::Walk() {
    if (!characterController) return;
    const Vec3 local(Input::GetAxis("Horizontal") * speed, 0.f, Input::GetAxis("Vertical") * speed);
    characterController->SimpleMove(transform()->TransformDirection(local));
}

void PlayerHunter::DoFov(float value, float duration) {
    if (!fpvCam) return;
    Ref<VirtualCamera> cam = fpvCam;
    Tweens::To<float>([cam] { return cam ? cam->lens.fieldOfView : 0.f; },
                      [cam](float v) {
                          if (cam) cam->lens.fieldOfView = v;
                      },
                      value, duration)
        .SetEase(Ease::OutSine)
        .SetId(std::string(kGetPropId))
        .SetTarget(this);
}

void PlayerHunter::OnPropCollisionEnter(IProp* prop) {
    if (!prop || (prop == _currentProp && _currentPropObject) || _isGettingProp) return;
    _currentProp = prop;
    _currentPropObject = AsObject(prop);
    if (auto* ev = CharacterEvents::Instance()) ev->OnStartScanningProp.Dispatch(scanTime);
    Tweens::Kill(std::string(kGetPropId));
    DoFov(_initFov - kZoomDegrees, scanTime);
    // The scan runs on real time: a paused game does not hold it up.
    Tweens::DelayedCall(
        scanTime, [this] { GetProp(); }, /*ignoreTimeScale=*/true)
        .SetId(std::string(kGetPropId))
        .SetTarget(this);
}

void PlayerHunter::OnPropCollisionExit(IProp* prop) {
    if (!prop || prop != _currentProp || _isGettingProp) return;
    _currentProp = nullptr;
    _currentPropObject.Reset();
    Tweens::Kill(std::string(kGetPropId));
    DoFov(_initFov, kFovRestoreSeconds);
    if (auto* ev = CharacterEvents::Instance()) ev->OnStopScanningProp.Dispatch();
}

void PlayerHunter::GetProp() {
    if (auto* ev = CharacterEvents::Instance()) ev->OnStopScanningProp.Dispatch();
    DoFov(_initFov, kFovRestoreSeconds);
    StartRoutine(GetPropRoutine());
}

void PlayerHunter::Trigger(int32_t id) const {
    if (fpvSkinManager && fpvSkinManager->CurrentSkin().animator)
        fpvSkinManager->CurrentSkin().animator->SetTrigger(id);
}

void PlayerHunter::ThrowProp() {
    if (!_currentProp || !_currentPropObject) return;
    Transform* hand = fpvSkinManager ? fpvSkinManager->CurrentSkin().propContainer.get() : nullptr;
    const Vec3 up = hand ? hand->up() : transform()->up();
    // Out of the hand first, or the thrown thing would keep following the camera.
    _currentProp->Trans()->SetParent(transform()->parent());
    _currentProp->Throw(up);
    AudioAssistant::Shot(TypeSound::HunterThrowItem);
}

Routine PlayerHunter::GetPropRoutine() {
    if (!_currentProp || !_currentPropObject) co_return;
    IProp* prop = _currentProp;
    Ref<Object> alive = _currentPropObject;
    _isGettingProp = true;
    GameControllerBeHunterState::PauseTimer();
    // Scanned: no more need to pick it out. The camera leans in close, and inside an outline's
    // hull the whole view would turn the outline's colour.
    for (OutlineHighlight* outline :
         prop->Trans()->gameObject()->GetComponentsInChildren<OutlineHighlight>(true))
        outline->SetHighlighted(false);
    Transform* cam = Cam();

    if (cam) {
        const Vec3 at = prop->Trans()->position();
        Vec3 toCam = cam->position() - at;
        toCam = glm::length(toCam) > 1e-4f ? glm::normalize(toCam) : Vec3(0.f, 0.f, -1.f);
        const Vec3 lean = at + toCam * getPropDistance + cam->up() * 0.35f;
        co_await WaitForTween(Tweens::Move(cam, lean, 0.5f));
    }
    Trigger(AnimatorParam::Take);
    co_await Wait(0.15f);
    AudioAssistant::Shot(TypeSound::HunterTakeItem);
    co_await Wait(0.35f);

    if (!alive) {
        // The thing went away while the hunter reached for it.
        if (cam) cam->SetLocalPosition(_camInitLocalPos);
        GameControllerBeHunterState::ResumeTimer();
        ResetPropCheck();
        co_return;
    }
    if (Transform* hand = fpvSkinManager ? fpvSkinManager->CurrentSkin().propContainer.get() : nullptr) {
        prop->Trans()->SetParent(hand);
        prop->Trans()->SetLocalPositionAndRotation(Vec3(0.f), Quaternion::identity);
    }
    if (cam) co_await WaitForTween(Tweens::LocalMove(cam, _camInitLocalPos, 0.5f));

    if (alive && prop->IsFakeProp()) {
        prop->Reveal();
        if (auto* ev = CharacterEvents::Instance()) ev->OnPlayerFoundHider.Dispatch(prop);
        ZEVibrate::Haptic(ZeHapticTypes::RigidImpact);
        co_await Wait(0.5f);
        if (cam) {
            ::Sequence eat = Tweens::Sequence();
            eat.Append(Tweens::LocalRotate(cam, Vec3(-25.f, 0.f, 0.f), 0.3f))
                .AppendCallback([this] {
                    Trigger(AnimatorParam::Eat);
                    AudioAssistant::Shot(TypeSound::HunterEat);
                })
                .AppendInterval(0.2f)
                .AppendCallback([prop, alive] {
                    if (alive) prop->BloodSplat();
                })
                .Append(Tweens::LocalRotate(cam, Vec3(-20.f, 0.f, 0.f), 0.2f)
                            .SetLoops(4, LoopType::Yoyo)
                            .SetEase(Ease::InOutQuad))
                .AppendCallback([prop, alive] {
                    if (alive) prop->Trans()->gameObject()->SetActive(false);
                })
                .Append(Tweens::LocalRotate(cam, Vec3(_targetXRot, 0.f, 0.f), 0.3f))
                .SetTarget(this);
            co_await WaitForTween(eat);
        } else if (alive) {
            prop->BloodSplat();
            prop->Trans()->gameObject()->SetActive(false);
        }
        co_await Wait(0.2f);
    } else {
        co_await Wait(0.5f);
        Trigger(AnimatorParam::Throw);
        co_await Wait(0.5f);
        if (alive) prop->Trans()->gameObject()->SetActive(false);
        co_await Wait(0.2f);
    }
    GameControllerBeHunterState::ResumeTimer();
    ResetPropCheck();
}

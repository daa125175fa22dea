/*
 * Turns stick input into orbit, walking and model rotation while _canMove holds, and lets trigger
 * contacts start a tweened flight. Walking goes through the controller along the axes of
 * movementSpace, whose yaw is refreshed first. A flight moves the transform itself, and isJumping
 * keeps the walk out until the vertical tween completes. Starts and stops are announced on this
 * object's relays and, if an instance exists, on CharacterEvents.
 */
#include "game/characters/PlayerMovement.h"

#include "engine/anim/Animator.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/characters/CharacterEvents.h"
#include "game/core/AnimatorParam.h"
#include "game/match/Star.h"
#include "game/match/Trampoline.h"
#include "game/progression/SkinManager.h"
#include "game/ui/AudioAssistant.h"

void PlayerMovement::Awake() {
    if (!controller) controller = GetComponent<CharacterController>();
    if (Camera* cam = Camera::main()) _camTrans = cam->transform();
}

void PlayerMovement::Start() {
    // The orbit starts behind the character.
    if (freeLockCam) freeLockCam->xAxis.value = transform()->eulerAngles().y;
}

void PlayerMovement::Update() {
    if (!_canMove) return;
    OrbitStep();
    MoveStep();
}

void PlayerMovement::OrbitStep() {
    if (!freeLockCam) return;
    const float v = Input::GetAxis("VerticalRot"), h = Input::GetAxis("HorizontalRot");
    freeLockCam->xAxis.value += h * rotSpeed * Time::deltaTime();
    // At full stick, 150 degrees per second and a 0.02 s frame, the horizontal axis changes by 3
    // and this one by 3 / -100 = -0.03.
    freeLockCam->yAxis.value += v * rotSpeed * Time::deltaTime() / kOrbitVerticalScale;
}

void PlayerMovement::SetRun(float value) {
    if (!skinManager) return;
    if (Animator* animator = skinManager->CurrentSkin().animator.get())
        animator->SetFloat(AnimatorParam::Run, value);
}

void PlayerMovement::MoveStep() {
    // Awake may have run before there was a main camera, so the lookup is repeated until one is
    // found.
    if (!_camTrans)
        if (Camera* cam = Camera::main()) _camTrans = cam->transform();
    if (movementSpace && _camTrans) {
        // Only the yaw is taken over; the camera's pitch would tilt the walking direction into the
        // ground.
        Vec3 euler = movementSpace->eulerAngles();
        euler.y = _camTrans->eulerAngles().y;
        movementSpace->SetEulerAngles(euler);
    }
    const float v = Input::GetAxis("Vertical"), h = Input::GetAxis("Horizontal");
    const float m = isJumping ? 0.f : std::sqrt(h * h + v * v);
    SetRun(m);
    // Leaving here keeps _isMoving as it was, so take-off sends no stop; the stick is compared
    // with it again after landing.
    if (isJumping) return;

    const Vec3 local(h * speed, 0.f, v * speed);
    const Vec3 velocity = movementSpace ? movementSpace->TransformDirection(local) : local;
    if (controller) controller->SimpleMove(velocity);
    if (m > kMoveThreshold && rotTrans) {
        const Vec3 flat(velocity.x, 0.f, velocity.z);
        // A zero vector gives LookRotation no direction. At 60 frames per second the slerp factor
        // is 15 / 60 = 0.25, a quarter of the remaining turn.
        if (glm::dot(flat, flat) > 1e-8f)
            rotTrans->SetRotation(Quaternion::Slerp(rotTrans->rotation(), Quaternion::LookRotation(flat),
                                                    Time::deltaTime() * kTurnRate));
    }
    const bool moving = m > kMoveThreshold;
    if (moving == _isMoving) return;
    _isMoving = moving;
    auto* ev = CharacterEvents::Instance();
    if (moving) {
        OnStartMove.Dispatch();
        if (ev) ev->OnPlayerStartMove.Dispatch();
    } else {
        OnStopMove.Dispatch();
        if (ev) ev->OnPlayerStopMove.Dispatch();
    }
}

void PlayerMovement::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (other->CompareTag(std::string(Trampoline::kTag)))
        if (auto* pad = other->GetComponent<Trampoline>(); pad && pad->Destination())
            Jump(pad->Destination()->position());
    if (other->CompareTag(std::string(Star::kTag)) && _canMove)
        if (auto* star = other->GetComponent<Star>()) {
            star->Claim();
            if (auto* ev = CharacterEvents::Instance()) ev->OnStarCollected.Dispatch();
        }
}

void PlayerMovement::Jump(const Vec3& destination) {
    isJumping = true;
    if (skinManager)
        if (Animator* animator = skinManager->CurrentSkin().animator.get()) {
            // Clears triggers left from an earlier jump, so that an old JumpEnd cannot cut this
            // one short.
            animator->ResetTrigger(AnimatorParam::JumpStart);
            animator->ResetTrigger(AnimatorParam::JumpEnd);
            animator->SetTrigger(AnimatorParam::JumpStart);
            Ref<Animator> ref(animator);
            Tweens::DelayedCall(
                kJumpEndSeconds,
                [ref] {
                    if (ref) ref->SetTrigger(AnimatorParam::JumpEnd);
                },
                /*ignoreTimeScale=*/true);
        }
    Transform* t = transform();
    // Ends a flight still under way, so that two sets of tweens do not pull at the same transform.
    Tweens::Kill(t);
    Tweens::MoveX(t, destination.x, kJumpSeconds).SetEase(Ease::Linear);
    Tweens::MoveZ(t, destination.z, kJumpSeconds).SetEase(Ease::Linear);
    // OutBack rises past the target height and settles back onto it. OnFinishJump listeners still
    // see isJumping as true.
    Tweens::MoveY(t, destination.y, kJumpSeconds).SetEase(Ease::OutBack).OnComplete([this] {
        OnFinishJump.Dispatch();
        isJumping = false;
    });
    AudioAssistant::Shot(TypeSound::Trampoline);
}

void PlayerMovement::FaceFollowCamera() {
    if (!rotTrans || !movementSpace) return;
    rotTrans->SetLocalEulerAngles(movementSpace->localEulerAngles() + Vec3(0.f, 180.f, 0.f));
}

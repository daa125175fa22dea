#pragma once
// The hider's legs: reads the joysticks every frame, walks the character controller relative to
// the camera, turns the model towards the way it goes, drives the orbit camera, and performs
// trampoline jumps and star pick-ups. Order each frame: the orbit step, then the move step.
#include "engine/core/Ref.h"
#include "game/core/Relay.h"
#include "game/core/ZEBehaviour.h"

class CharacterController;
class FreeLookCamera;
class SkinManager;

class PlayerMovement : public ZEBehaviour {
public:
    static constexpr float kMoveThreshold = 0.1f;         // stick deflection that counts as moving
    static constexpr float kTurnRate = 15.f;              // share of the turn per second (slerp factor)
    static constexpr float kJumpSeconds = 1.f;            // flight of a trampoline jump
    static constexpr float kJumpEndSeconds = 0.6f;        // real time until the landing animation
    static constexpr float kOrbitVerticalScale = -100.f;  // the stick's degrees to the rig's [0, 1]

    Ref<CharacterController> controller;
    Ref<SkinManager> skinManager;
    Ref<Transform> movementSpace;  // yaw follows the camera's
    Ref<Transform> rotTrans;       // the visible model
    Ref<FreeLookCamera> freeLockCam;
    float speed = 4.f;       // metres per second at full deflection
    float rotSpeed = 150.f;  // orbit speed
    bool isJumping = false;  // input does not move the character

    Relay<> OnStartMove;
    Relay<> OnStopMove;
    Relay<> OnFinishJump;

    bool IsMoving() const { return _isMoving; }
    bool CanMove() const { return _canMove; }
    void SetMovable(bool canMove) { _canMove = canMove; }
    SkinManager* GetSkinManager() const { return skinManager.get(); }

    void Jump(const Vec3& destination);
    void FaceFollowCamera();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void OrbitStep();
    void MoveStep();
    void SetRun(float value);

    bool _isMoving = false;
    bool _canMove = true;
    Ref<Transform> _camTrans;
};

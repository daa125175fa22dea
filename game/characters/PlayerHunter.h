#pragma once
// The player as the first-person hunter of the classic match: the right stick looks (pitch held
// to -55 .. 65 degrees), the left one walks. Whatever findable thing stays in the check volume in
// front of the camera for scanTime real seconds is grabbed: a hider is revealed and eaten, a real
// prop thrown away. The camera zooms in while a scan runs and back out when it ends. A jump pad
// flies the hunter to its destination as it does a hider (the only way onto some floors).
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/characters/EffectSlot.h"
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"

class CharacterController;
class Collider;
class HunterSkinManager;
class IProp;
class PropCheck;
class VirtualCamera;
struct CharacterTuning;

class PlayerHunter : public ZEBehaviour {
public:
    static constexpr std::string_view kTemplateName = "PlayerHunter";
    static constexpr std::string_view kGetPropId = "GetProp";  // the zoom and the pending grab
    static constexpr float kMinPitch = -55.f, kMaxPitch = 65.f;
    static constexpr float kZoomDegrees = 10.f;
    static constexpr float kFovRestoreSeconds = 0.15f;
    static constexpr float kEyeHeight = 1.6f;
    static constexpr float kJumpSeconds = 1.f;  // flight of a jump pad; the view turns, the legs rest

    Ref<PropCheck> propCheck;
    Ref<VirtualCamera> fpvCam, tpvCam;
    EffectSlot confetti;
    Ref<CharacterController> characterController;
    float speed = 4.f;       // metres per second at full deflection
    float rotSpeed = 120.f;  // degrees per second at full deflection
    float scanTime = 1.5f;   // real seconds a thing must stay in the volume
    float getPropDistance = 0.8f;
    Ref<HunterSkinManager> fpvSkinManager, tpvSkinManager;

    static PlayerHunter* Build(GameObject& root, const CharacterTuning& tuning);

    VirtualCamera* FpvCam() const { return fpvCam.get(); }
    IProp* CurrentProp() const { return _currentProp; }
    bool IsGettingProp() const { return _isGettingProp; }
    bool IsJumping() const { return _jumping; }
    float TargetXRot() const { return _targetXRot; }
    float InitFov() const { return _initFov; }
    float Fov() const;

    // Turns body and camera towards a world point at once (what the autopilot aims with); the
    // pitch stays within its range.
    void Face(const Vec3& point);
    void SetSkin(HunterSkin skin);
    void ResetPropCheck();
    void StopScanning();
    void Victory();
    void ThrowProp();
    void GetProp();
    void DoFov(float value, float duration);

    void OnPropCollisionEnter(IProp* prop);
    void OnPropCollisionExit(IProp* prop);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override;

private:
    Routine GetPropRoutine();
    void Look();
    void Walk();
    void Jump(const Vec3& destination);
    Transform* Cam() const;
    void Trigger(int32_t id) const;
    void FitHandsToView();            // the first-person outfit: only its arms, reaching into the view
    void QuickBlendIntoEyes() const;  // the game camera's blend into the first-person rig

    float _targetYRot = 0.f, _targetXRot = 0.f;
    IProp* _currentProp = nullptr;
    Ref<Object> _currentPropObject;  // guards _currentProp
    bool _isGettingProp = true;
    bool _jumping = false;
    Vec3 _camInitLocalPos{0.f};
    float _initFov = 60.f;
};

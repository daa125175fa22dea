#pragma once
// The player's hider as the rest of the game sees it: findable through IProp, owner of its
// camera rigs, name tag and effects, and the scripted moments of a match (hide, watch the
// hunter, get caught, celebrate). Walking is PlayerMovement's, the disguise PlayerPropToggle's.
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/characters/EffectSlot.h"
#include "game/characters/IProp.h"
#include "game/core/ZEBehaviour.h"

class CharacterName;
class FreeLookCamera;
class LookAtTarget;
class PlayerMovement;
class PropToggle;
class VirtualCamera;
struct CharacterTuning;

class Player : public ZEBehaviour, public IProp {
public:
    static constexpr std::string_view kTemplateName = "Player";
    static constexpr float kLoseDelay = 1.5f;  // real seconds from the catch to the lose state

    Ref<PlayerMovement> movement;
    Ref<PropToggle> propToggle;
    Ref<VirtualCamera> previewVCam, shopPreviewVCam, topDownVCam, nearTopDownVCam, observeVCam;
    Ref<FreeLookCamera> followVCam;
    Ref<LookAtTarget> observeVCamFollow;
    Ref<CharacterName> characterName;
    Ref<Transform> center;  // where the rigs look
    EffectSlot confetti, bloodSplat;

    // The template's builder: the hider with its components, rigs and outfit.
    static Player* Build(GameObject& root, const CharacterTuning& tuning);

    PropToggle* GetPropToggle() const { return propToggle.get(); }
    PlayerMovement* Movement() const { return movement.get(); }
    FreeLookCamera* FollowVCam() const { return followVCam.get(); }
    VirtualCamera* PreviewVCam() const { return previewVCam.get(); }
    VirtualCamera* TopDownVCam() const { return topDownVCam.get(); }
    VirtualCamera* NearTopDownVCam() const { return nearTopDownVCam.get(); }
    VirtualCamera* ObserveVCam() const { return observeVCam.get(); }

    // IProp
    Transform* Trans() const override { return transform(); }
    bool IsFakeProp() const override { return true; }
    bool IsSus() const override;
    bool IsMoving() const override;
    bool IsAlive() const override { return _isAlive; }
    void SetIsAlive(bool alive) override { _isAlive = alive; }
    CharacterName* GetCharacterName() const override { return characterName.get(); }
    void Reveal() override;
    void StopMoving() override;
    void Throw(const Vec3&) override {}
    void BloodSplat() override { bloodSplat.Play(); }

    void Init();  // every rig off
    void Hide();  // the end of the hiding phase: frozen in prop form, outlined, see-through
    void Observe(Transform* target);
    void Victory();
    void UpdateName();
    void EnableShopPreviewVCam();
    void DisableShopPreviewVCam();

    void Awake() override;
    void OnDestroy() override;

private:
    bool _isAlive = true;
};

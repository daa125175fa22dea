#pragma once
// A computer-controlled hider: walks to a hiding place (GoHide) and turns into its prop when it
// stands; in the hunter phase it appears at one at once; in the collect mode it runs from region
// to region (StartRunning). Findable by the hunters through IProp.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/characters/EffectSlot.h"
#include "game/characters/IProp.h"
#include "game/core/Relay.h"
#include "game/core/ZEBehaviour.h"

class CharacterName;
class HideRegion;
class OutlineHighlight;
class PropConfig;
class PropToggle;
class SkinManager;
class ZENavAgent;
struct Aabb;
struct CharacterTuning;

class BotHider : public ZEBehaviour, public IProp {
public:
    static constexpr std::string_view kTemplateName = "BotHider";
    static constexpr float kMoveSpeedThreshold = 0.1f;  // metres per second that count as walking
    static constexpr float kNavSearchRadius = 5.f;      // metres around a chosen spot
    static constexpr int kNavAreaMask = 1;
    static constexpr float kJumpEndSeconds = 0.6f;  // real time
    static constexpr float kHeight = 1.7f;          // metres, the agent's

    Ref<SkinManager> skinManager;
    Ref<ZENavAgent> zeAgent;
    Ref<PropToggle> propToggle;
    Ref<CharacterName> characterName;
    Ref<OutlineHighlight> highlightEffect;
    EffectSlot bloodSplat;

    Relay<> OnStartMove;
    Relay<> OnStopMove;

    static BotHider* Build(GameObject& root, const CharacterTuning& tuning);

    PropToggle* GetPropToggle() const { return propToggle.get(); }
    Transform* ModelTrans() const;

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

    void StopRunning();
    void Hide();  // agent off, outline on
    // Picks a hiding place that fits the worn prop with the bots' success rate and goes there
    // (at once when `instant`).
    void GoHide(const std::vector<HideRegion*>& hideRegions, bool instant);
    void GoToRandomRegion(const std::vector<HideRegion*>& hideRegions);
    void StartRunning(const std::vector<HideRegion*>& hideRegions);
    void SetDestination(const Vec3& position);
    static Vec3 RandomPointInBounds(const Aabb& bounds);
    void Jump();

    // The list GoHide draws from: fitting regions, or the others (see GoHide); `r` in [0, 1].
    static std::vector<HideRegion*> ChooseRegions(const std::vector<HideRegion*>& hideRegions,
                                                  const PropConfig* prop, float r, float hideSuccessRate);

    void Start() override;
    void Update() override;

private:
    Routine RunRoutine(std::vector<HideRegion*> hideRegions);
    std::optional<Vec3> PointIn(const HideRegion* region) const;

    bool _isJumping = false;
    bool _isMoving = false;
    bool _isAlive = true;
    RoutineHandle _runningRoutine;
};

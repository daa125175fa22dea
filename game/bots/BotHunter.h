#pragma once
// The computer-controlled seeker. In the classic search it is handed one target after another
// (GoToProp): it walks there, grabs it, and eats it (a hider) or throws it away (a real prop);
// IsGettingProp is true from the order to the end of the grab. In the collect mode it patrols
// and grabs a moving hider on the spot (GetPropInstant).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/Relay.h"
#include "game/core/ZEBehaviour.h"

class HunterSkinManager;
class IProp;
class VirtualCamera;
class ZENavAgent;
struct CharacterTuning;

class BotHunter : public ZEBehaviour {
public:
    static constexpr std::string_view kTemplateName = "BotHunter";
    static constexpr float kNavSearchRadius = 5.f;  // metres around a target, at the hunter's height
    static constexpr int kNavAreaMask = 1;
    static constexpr float kRunDamping = 0.1f;  // seconds
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kHeight = 2.2f;  // metres, the agent's

    Ref<Transform> model;
    Ref<Transform> center;
    Ref<ZENavAgent> zeAgent;
    Ref<HunterSkinManager> skinManager;
    Ref<VirtualCamera> killCam;

    // The moment a grabbed thing is taken into the hand (what watchers and logs follow).
    Relay<IProp*> OnGrab;

    static BotHunter* Build(GameObject& root, const CharacterTuning& tuning);

    Transform* Center() const { return center.get(); }
    bool IsGettingProp() const { return _isGettingProp; }
    void SetIsGettingProp(bool value) { _isGettingProp = value; }
    int SkippedTargets() const { return _skippedTargets; }  // targets out of the mesh's reach

    // Walks to `prop` and grabs it. A target with no mesh point within reach is skipped: the
    // hunter stays idle, IsGettingProp goes back to false and the search goes on.
    void GoToProp(IProp* prop, bool enableKillCam);
    Routine GetPropRoutine(IProp* prop, bool enableKillCam);
    void TryThrowProp();
    void Disappointed();

    bool IsPatrolling() const { return _patrolRoutine.IsRunning(); }
    int CurrentPatrolIndex() const { return _currentPatrolIndex; }  // the point it heads for (or last did)
    bool CanGetPropInstant() const { return _canGetPropInstant; }
    void StartPatrol(std::vector<Vec3> positions);
    void StopPatrol();
    void GetPropInstant(IProp* prop);
    void GoToPatrolPoint();

    void Start() override;
    void Update() override;

private:
    Routine PatrolRoutine(std::vector<Vec3> positions);
    Routine GetPropInstantRoutine(IProp* prop);
    void Trigger(int32_t id) const;
    void ShowKillCam();  // the kill camera and its culling mask, on the controller of the mode

    bool _isGettingProp = false;
    IProp* _propToThrow = nullptr;
    Ref<Object> _propToThrowObject;  // guards _propToThrow
    RoutineHandle _patrolRoutine;
    std::vector<Vec3> _patrolPoints;
    int _currentPatrolIndex = 0;
    bool _canGetPropInstant = true;
    int _skippedTargets = 0;
};

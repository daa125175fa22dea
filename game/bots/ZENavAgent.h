#pragma once
// The bots' layer over the engine's NavMeshAgent on the same object: remembers where it was
// sent, raises OnDestinationReach on arrival, and can tighten the stopping distance for one
// trip (GoTo). Most bot code drives `agent` directly; this adds the arrival event on top.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Relay.h"
#include "game/core/ZEBehaviour.h"

class GameObject;
class NavMeshAgent;
class Transform;
struct AgentTuning;

class ZENavAgent : public ZEBehaviour {
public:
    // Stopping distance of a snapped trip, metres.
    static constexpr float kSnapStoppingDistance = 0.1f;
    // A followed target counts as moved once it is this far (metres) from where the agent was
    // last sent.
    static constexpr float kFollowTolerance = 0.01f;

    Ref<NavMeshAgent> agent;            // on the same object; found on creation when left unset
    bool disableAgentWhenIdle = false;  // switch the agent off on arrival (one report per trip)
    bool movingTarget = false;          // keep walking to wherever the remembered target goes

    // Raised from Update on every frame the enabled agent stands at its destination (only the
    // first one with disableAgentWhenIdle, which switches the agent off).
    Relay<> OnDestinationReach;

    // A bot's walking parts on `root`: the engine's agent with the designer's tuning (speed,
    // acceleration, stopping distance, radius), `height` metres tall, and this layer over it.
    static ZENavAgent* Attach(GameObject& root, const AgentTuning& tuning, float height);

    float Speed() const;  // metres per second: the length of the agent's velocity

    // Switches the agent on and sends it to the target's current position, remembering the
    // target (the own transform when `target` is absent or destroyed, which halts the agent
    // where it stands). False, with a warning, when the engine refuses the destination (no
    // mesh near it, agent off the mesh or inactive): the agent then drops its old path and
    // halts, so an earlier trip cannot arrive in this one's name.
    bool SetDestination(Ref<Transform> target);
    void SetAgentEnable(bool enable);
    // A trip with a completion callback run once, on arrival. Drops every listener of
    // OnDestinationReach (the previous trip's callback included) and restores the stopping
    // distance set on the agent at creation; `snapDestination` walks the trip to within
    // kSnapStoppingDistance and restores the usual distance before `onDestinationReach` runs.
    // A trip the engine refuses registers no callback.
    void GoTo(Ref<Transform> target, std::function<void()> onDestinationReach = {},
              bool snapDestination = false);
    // Switches the agent off when disableAgentWhenIdle, then raises OnDestinationReach.
    void OnDestinationReached();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FollowTarget();
    void RestoreStoppingDistance();

    Ref<Transform> _currentTargetTrans;
    Vec3 _followedPosition{0.f};        // where the target stood when the agent was last sent
    float _initStoppingDistance = 0.f;  // metres, read from the agent on creation
};

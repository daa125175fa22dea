#include "game/bots/ZENavAgent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/bots/NavHelper.h"
#include "game/characters/CharacterTuning.h"

ZENavAgent* ZENavAgent::Attach(GameObject& root, const AgentTuning& tuning, float height) {
    auto* engineAgent = root.AddComponent<NavMeshAgent>();
    engineAgent->speed = tuning.speed;
    engineAgent->acceleration = tuning.acceleration;
    engineAgent->stoppingDistance = tuning.stoppingDistance;
    engineAgent->radius = tuning.radius;
    engineAgent->height = height;
    auto* nav = root.AddComponent<ZENavAgent>();
    nav->agent = engineAgent;
    return nav;
}

void ZENavAgent::Awake() {
    if (!agent) agent = GetComponent<NavMeshAgent>();
    if (agent)
        _initStoppingDistance = agent->stoppingDistance;
    else
        Log::Warning("ZENavAgent '" + name() +
                     "': no NavMeshAgent on the object; add one before the ZENavAgent");
}

void ZENavAgent::Update() {
    if (!agent || !agent->isActiveAndEnabled()) return;
    if (movingTarget) FollowTarget();
    if (NavHelper::IsDestinationReached(agent)) OnDestinationReached();
}

void ZENavAgent::FollowTarget() {
    // A target destroyed on the way leaves the agent walking to where it last stood.
    if (!_currentTargetTrans) return;
    const Vec3 at = _currentTargetTrans->position();
    // Asked again only once the target has moved: every request makes the path pending anew,
    // and a path pending on every frame would never read as reached.
    if (glm::length(at - _followedPosition) <= kFollowTolerance) return;
    if (agent->SetDestination(at)) _followedPosition = at;
}

void ZENavAgent::OnDestroy() {
    if (TweenManager::Current()) Tweens::Kill(this);
}

float ZENavAgent::Speed() const { return agent ? glm::length(agent->velocity()) : 0.f; }

bool ZENavAgent::SetDestination(Ref<Transform> target) {
    if (!agent) {
        Log::Warning("ZENavAgent '" + name() +
                     "': SetDestination without a NavMeshAgent; add one to the object");
        return false;
    }
    SetAgentEnable(true);
    _currentTargetTrans = target ? target : Ref<Transform>(CachedTrans());
    _followedPosition = _currentTargetTrans->position();
    if (agent->SetDestination(_followedPosition)) return true;
    agent->ResetPath();
    Log::Warning("ZENavAgent '" + name() + "': no path can start towards '" + _currentTargetTrans->name() +
                 "'; it halts. Place the target within reach of the navigation mesh");
    return false;
}

void ZENavAgent::SetAgentEnable(bool enable) {
    if (agent) agent->SetEnabled(enable);
}

void ZENavAgent::GoTo(Ref<Transform> target, std::function<void()> onDestinationReach, bool snapDestination) {
    const bool started = SetDestination(target);
    OnDestinationReach.RemoveAll(true, true);
    if (!agent) return;
    agent->stoppingDistance = _initStoppingDistance;
    if (!started) return;  // nothing will arrive: a callback kept now would fire on some later trip
    if (snapDestination) agent->stoppingDistance = kSnapStoppingDistance;
    // The relay calls the newest listener first: the restorer goes in after the callback so
    // that the callback already sees the usual stopping distance.
    if (onDestinationReach) OnDestinationReach.AddOnce(this, std::move(onDestinationReach));
    if (snapDestination) OnDestinationReach.AddOnce(this, &ZENavAgent::RestoreStoppingDistance);
}

void ZENavAgent::OnDestinationReached() {
    if (disableAgentWhenIdle) SetAgentEnable(false);
    OnDestinationReach.Dispatch();
}

void ZENavAgent::RestoreStoppingDistance() {
    if (agent) agent->stoppingDistance = _initStoppingDistance;
}

/*
 * Links one agent to the world's crowd: requests go out to the world, and state questions are
 * answered from the crowd's own record of the agent combined with the flags the world keeps here.
 * Enabling registers the agent through Attach, and SetDestination and Warp call Attach again, so
 * an agent enabled before any world existed still joins later. Disabling or destroying it
 * unregisters it.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"

// Path state is read live from the crowd, so it changes the moment a request is made rather
// than at the next update.

namespace {
// Null when there is no world, no crowd or no slot, so callers treat an agent outside the crowd
// like one without a path.
const dtCrowdAgent* CrowdAgentOf(NavWorld* world, int index) {
    if (!world || index < 0 || !world->crowd()) return nullptr;
    return world->crowd()->getAgent(index);
}

bool IsPending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
}  // namespace

NavMeshAgent::~NavMeshAgent() {
    // Normally OnDisable has unregistered already; an object torn down without its hooks has not.
    if (_world) _world->Unregister(this);
}

bool NavMeshAgent::Attach() {
    if (_world) return true;
    if (NavWorld* world = NavWorld::Get()) {
        world->Register(this);
        return true;
    }
    // Warns once per agent, since Attach runs again on each SetDestination or Warp while no world
    // exists.
    if (!_warnedNoWorld) {
        _warnedNoWorld = true;
        Log::Warning("NavMeshAgent '" + name() +
                     "': there is no NavWorld; add one with engine.AddSystem(std::make_unique<NavWorld>())");
    }
    return false;
}

void NavMeshAgent::OnEnable() { Attach(); }

void NavMeshAgent::OnDisable() {
    if (_world) _world->Unregister(this);
    _hasDestination = false;
    _atRest = false;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!isActiveAndEnabled()) {
        Log::Warning("NavMeshAgent '" + name() + "': SetDestination on a disabled agent; enable it first");
        return false;
    }
    if (!Attach()) return false;
    _world->SyncFromTransform(*this);
    if (!isOnNavMesh()) {
        Log::Warning("NavMeshAgent '" + name() +
                     "': SetDestination needs an agent standing on the navigation mesh" +
                     (_world->navMesh() ? "; Warp it onto the mesh first" : "; the NavWorld has no mesh"));
        return false;
    }
    return _world->RequestDestination(*this, target);
}

Vec3 NavMeshAgent::destination() const {
    if (_hasDestination) return _destination;
    // The origin sits baseOffset above the surface: an origin at y 1.0 with an offset of 0.9
    // stands at 0.1.
    return transform()->position() - Vec3(0.f, baseOffset, 0.f);
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* ag = CrowdAgentOf(_world, _crowdIndex);
    // At rest the crowd holds no target for this agent, so its target state says nothing about the
    // trip.
    if (!ag || !_hasDestination || _atRest) return false;
    // The crowd's own replanning keeps the old path; only a request of ours is "pending".
    return !ag->targetReplan && IsPending(ag->targetState);
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ag = CrowdAgentOf(_world, _crowdIndex);
    if (!ag || !_hasDestination || ag->state == DT_CROWDAGENT_STATE_INVALID) return false;
    if (_atRest || ag->targetState == DT_CROWDAGENT_TARGET_VALID) return true;
    // While the crowd replans on its own it keeps following the old path.
    return ag->targetReplan && IsPending(ag->targetState);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!hasPath()) return NavMeshPathStatus::Invalid;
    if (_atRest) return _restPartial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    // hasPath() returned true above, so the crowd agent exists and the pointer cannot be null
    // here.
    return CrowdAgentOf(_world, _crowdIndex)->partial ? NavMeshPathStatus::Partial
                                                      : NavMeshPathStatus::Complete;
}

float NavMeshAgent::remainingDistance() const {
    if (pathPending() || !hasPath()) return std::numeric_limits<float>::infinity();
    return _atRest ? _restRemaining : _remaining;
}

// Outside the crowd the answer is zero, whatever _velocity still holds from the last update.
Vec3 NavMeshAgent::velocity() const { return _crowdIndex >= 0 ? _velocity : Vec3(0.f); }

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* ag = CrowdAgentOf(_world, _crowdIndex);
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

std::optional<OffMeshLinkData> NavMeshAgent::currentOffMeshLinkData() const {
    if (!_onLink) return std::nullopt;
    return _link;
}

bool NavMeshAgent::Warp(const Vec3& position) {
    if (!isActiveAndEnabled() || !Attach()) return false;
    return _world->Warp(*this, position);
}

void NavMeshAgent::ResetPath() {
    if (_world) _world->ResetPath(*this);
    // Cleared even without a world, so hasPath() turns false at once.
    _hasDestination = false;
    _atRest = false;
}

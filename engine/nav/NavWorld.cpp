#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"

// Sections: the world · the frame · placing agents
//
// Per frame: (1) agents whose transform was moved by someone else are placed again; (2) their
// settings go to the crowd, with the speed cut for braking; (3) the crowd plans, steers and
// moves; (4) positions, velocities and link crossings come back to the agents and transforms,
// agents within their stopping distance come to rest, and those making no headway are helped on.

// DetourCrowd keeps each slot's off-mesh crossing in a private array and does not clear it when
// the slot's agent is removed: the next agent added to that slot would finish the old jump
// (warping an agent in mid-air did exactly that). An explicit instantiation may name a private
// member, which lets the world clear the slot on removal and read the crossing it animates.
template <dtCrowdAgentAnimation* dtCrowd::*Member>
struct CrowdCrossings {
    friend dtCrowdAgentAnimation* dtCrowd::*CrossingsMember() { return Member; }
};
template struct CrowdCrossings<&dtCrowd::m_agentAnims>;
dtCrowdAgentAnimation* dtCrowd::*CrossingsMember();

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kProfiles = 8;
constexpr float kMovedTolerance = 1e-4f;  // metres: closer than this counts as untouched
constexpr float kArrivalSnap = 0.01f;     // metres: this close to the end, an agent is put on it
constexpr float kBrakeInside = 0.02f;     // metres: braking aims this far inside the stopping distance
constexpr float kMinFlightTime = 0.5f;    // seconds: even a short jump takes this long
constexpr float kCrossingSpan = 1.f;      // the crowd's clock for a crossing, which the world drives
constexpr float kApproachSpan = 0.15f * kCrossingSpan;  // the crowd's share for stepping onto the start
// Company: how trips end and how agents get unstuck among others.
constexpr float kFinalApproach = 1.f;   // metres from the path's end: no avoidance, no separation
constexpr float kHeadwayStep = 0.1f;    // metres less to go that count as getting on, at least
constexpr float kHeadwayShare = 0.3f;   // of the agent's speed: slower headway is a stall
constexpr float kStallTime = 0.6f;      // seconds without headway that make a stall
constexpr float kSqueezeTime = 1.5f;    // seconds an agent walks through others after a stall
constexpr float kSqueezeScale = 0.2f;   // of the radius, while squeezing past
constexpr float kContactSlack = 0.25f;  // metres beyond touching that still count as in contact
constexpr float kSqueezeReach = 1.5f;   // metres beyond touching: those near enough to squeeze too
constexpr float kMilestone = 1.f;       // metres of headway that prove a trip is getting somewhere
constexpr float kGiveUpTime = 10.f;     // seconds without a milestone before the trip ends short
constexpr float kHoldingSpeed = 0.25f;  // metres per second: slower than this, an agent holds its spot

dtCrowdAgentAnimation& CrossingOf(dtCrowd& crowd, int index) { return (crowd.*CrossingsMember())[index]; }

// Where the crowd's clock for a crossing should stand `clock` seconds into it: the approach to
// the link's start at walking speed, then the flight.
// Kept a hair short of the end so the landing frame still puts the agent on the far point.
float CrossingTime(float clock, float approach, float flight) {
    if (clock < approach) return kApproachSpan * clock / approach;
    const float u = std::min(1.f - 1e-4f, (clock - approach) / flight);
    return kApproachSpan + (kCrossingSpan - kApproachSpan) * u;
}

Vec3 FromFloats(const float* v) { return {v[0], v[1], v[2]}; }

int ProfileOf(int priority) { return std::clamp(priority, 0, 99) * kProfiles / 100; }

// Avoidance profiles stand in for ranks: a low number clings to its desired velocity, looks
// less far ahead for collisions and pushes others aside less; a high one gives way early.
// Head on, priority 10 against 90 swerves ~0.2 m where the other swerves ~1.6 m.
void SetUpProfiles(dtCrowd& crowd) {
    for (int i = 0; i < kProfiles; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(kProfiles - 1);
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
        p.velBias = 0.4f;
        p.weightDesVel = 3.f - 1.5f * k;
        p.weightCurVel = 0.75f;
        p.weightSide = 0.75f;
        p.weightToi = 0.8f + 1.2f * k;
        p.horizTime = 0.6f + 1.f * k;
        p.adaptiveDivs = 7;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 5;
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

// What the world asks of the crowd for one agent this frame.
struct Steering {
    float maxSpeed = 0.f;
    bool avoid = true;     // sample velocities around others (and walls)
    bool separate = true;  // keep a little apart from others
    float radiusScale = 1.f;
};

dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, const Steering& steering) {
    dtCrowdAgentParams p{};
    const float radius = std::max(0.01f, agent.radius);
    p.radius = std::max(0.01f, radius * steering.radiusScale);
    p.height = std::max(0.01f, agent.height);
    p.maxAcceleration = std::max(0.f, agent.acceleration);
    p.maxSpeed = std::max(0.f, steering.maxSpeed);
    p.obstacleAvoidanceType = static_cast<unsigned char>(ProfileOf(agent.avoidancePriority));
    p.collisionQueryRange = radius * 12.f;
    p.pathOptimizationRange = radius * 30.f;
    p.separationWeight = 0.5f + 2.5f * static_cast<float>(p.obstacleAvoidanceType) / (kProfiles - 1);
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (steering.avoid) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    if (steering.separate) p.updateFlags |= DT_CROWD_SEPARATION;
    p.queryFilterType = 0;
    // The world finds an agent's neighbours' components through it.
    p.userData = const_cast<NavMeshAgent*>(&agent);
    return p;
}

void Halt(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0.f, 0.f, 0.f);
    dtVset(ag.nvel, 0.f, 0.f, 0.f);
    dtVset(ag.dvel, 0.f, 0.f, 0.f);
}
}  // namespace

// --- the world --------------------------------------------------------------------------

void NavWorld::CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

NavWorld::NavWorld() = default;

NavWorld::~NavWorld() {
    // Agents outliving the world (the engine destroys systems last, so only in odd teardowns)
    // must not call back into it.
    for (NavMeshAgent* agent : _agents) {
        agent->_world = nullptr;
        agent->_crowdIndex = -1;
    }
}

NavWorld* NavWorld::Get() { return Engine::Exists() ? Engine::Get().GetSystem<NavWorld>() : nullptr; }

void NavWorld::SetNavMesh(std::shared_ptr<NavMesh> mesh) {
    _mesh = std::move(mesh);
    if (_mesh) _maxRadius = std::max(_maxRadius, _mesh->agentShape().radius);
    RebuildCrowd(false);
}

void NavWorld::Register(NavMeshAgent* agent) {
    if (std::find(_agents.begin(), _agents.end(), agent) != _agents.end()) return;
    _agents.push_back(agent);
    agent->_world = this;
    agent->_lastPosition = agent->transform()->position();
    Place(*agent, agent->_lastPosition - Vec3(0.f, agent->baseOffset, 0.f));
}

void NavWorld::Unregister(NavMeshAgent* agent) {
    Remove(*agent);
    agent->_world = nullptr;
    _agents.erase(std::remove(_agents.begin(), _agents.end(), agent), _agents.end());
}

void NavWorld::RebuildCrowd(bool keepDestinations) {
    struct Saved {
        Vec3 feet;
        bool hadDestination;
    };
    std::vector<Saved> saved;
    for (NavMeshAgent* agent : _agents) {
        Vec3 feet = agent->transform()->position() - Vec3(0.f, agent->baseOffset, 0.f);
        if (_crowd && agent->_crowdIndex >= 0) feet = FromFloats(_crowd->getAgent(agent->_crowdIndex)->npos);
        saved.push_back({feet, keepDestinations && agent->_hasDestination});
        agent->_crowdIndex = -1;
        agent->_onLink = false;
        agent->_hasDestination = false;
        agent->_velocity = Vec3(0.f);
    }
    _crowd.reset();
    if (!_mesh) return;
    _crowd.reset(dtAllocCrowd());
    if (!_crowd || !_crowd->init(_capacity, _maxRadius, _mesh->detourMesh())) {
        Log::Error("NavWorld: could not make a crowd of " + std::to_string(_capacity) + " agents");
        _crowd.reset();
        return;
    }
    SetUpProfiles(*_crowd);
    for (size_t i = 0; i < _agents.size(); ++i) {
        Place(*_agents[i], saved[i].feet);
        if (saved[i].hadDestination) RequestDestination(*_agents[i], _agents[i]->_destination);
    }
}

// --- the frame --------------------------------------------------------------------------

void NavWorld::AfterUpdate() {
    if (!_crowd || !_mesh) return;
    const float dt = Time::deltaTime();
    if (dt <= 0.f) return;  // paused: everything holds still, pending paths stay pending

    _mesh->FillFilter(*_crowd->getEditableFilter(0), NavAreas::AllAreas);
    // The crowd grows (and is rebuilt) for an agent wider than any it was made for.
    float widest = _maxRadius;
    for (NavMeshAgent* agent : _agents) widest = std::max(widest, agent->radius);
    if (widest > _maxRadius) {
        _maxRadius = widest;
        RebuildCrowd(true);
    }
    for (NavMeshAgent* agent : _agents) {
        SyncFromTransform(*agent);
        PushParameters(*agent, dt);
    }
    _crowd->update(dt, nullptr);
    for (NavMeshAgent* agent : _agents) PullState(*agent, dt);
}

void NavWorld::PushParameters(NavMeshAgent& agent, float dt) {
    if (agent._crowdIndex < 0) return;
    if (agent._onLink) {
        // The crowd moves a crossing agent by its own clock; set it to where ours says.
        dtCrowdAgentAnimation& crossing = CrossingOf(*_crowd, agent._crowdIndex);
        agent._linkClock += dt;
        float next = CrossingTime(agent._linkClock, agent._linkApproach, agent._linkFlight);
        if (agent._linkLanded)
            next = kCrossingSpan + dt;  // past the end: the crowd lets go
        else if (agent._linkClock >= agent._linkApproach + agent._linkFlight)
            agent._linkLanded = true;
        crossing.t = next - dt;  // the crowd adds dt before it moves the agent
    }
    // At rest within a stopping distance since cut below what was left: walk on.
    if (agent._atRest && agent._hasDestination &&
        agent._restRemaining > std::max(0.f, agent.stoppingDistance) + 1e-4f)
        RequestDestination(agent, agent._destination);

    const dtCrowdAgent* ag = _crowd->getAgent(agent._crowdIndex);
    Steering steering;
    steering.maxSpeed = agent.isStopped ? 0.f : agent.speed;
    // Standing agents do not dodge or drift; the crowd still pushes them aside when bumped.
    if (!agent._hasDestination || agent._atRest) steering.avoid = steering.separate = false;
    // Alone, avoidance only sees walls, which the path already keeps clear of; with walls
    // alone the sampler can prefer standing still in a corner to walking along it.
    if (ag->nneis == 0) steering.avoid = false;
    if (agent.hasPath() && !agent._atRest && !agent._onLink) {
        // Braking: the fastest speed from which `acceleration`, applied a frame late as the crowd
        // does, still halts at the stopping distance. It aims a little inside it, so that it does
        // get within the distance rather than creeping up on it.
        const float stop = std::max(0.f, agent.stoppingDistance);
        const float a = std::max(0.f, agent.acceleration);
        const float left = agent._remaining - std::max(0.f, stop - kBrakeInside);
        float wanted = steering.maxSpeed;
        if (agent._remaining <= stop)
            wanted = 0.f;
        else if (agent.autoBraking)
            wanted = std::min(wanted, std::sqrt(a * dt * a * dt * 0.25f + 2.f * a * left) - a * dt * 0.5f);
        steering.maxSpeed = wanted;
        agent._wantedSpeed = wanted;
        if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
            const float d = dtVdist2D(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]);
            // The last stretch is walked straight: the sampler is too coarse for a slow final
            // step and separation would hold the agent off an end others stand near. Bumping
            // into them still stops it (see WatchHeadway).
            if (d < std::max(0.f, agent.stoppingDistance) + kFinalApproach)
                steering.avoid = steering.separate = false;
            // The crowd slows an agent down linearly over the last two radii, which would make
            // it creep in: that scale is undone so the braking above rules.
            const float slowRadius = 2.f * std::max(0.01f, agent.radius);
            if (d < slowRadius) steering.maxSpeed = wanted / std::max(0.05f, d / slowRadius);
        }
    }
    if (agent._squeezeClock > 0.f) {
        agent._squeezeClock -= dt;
        steering.avoid = steering.separate = false;
        steering.radiusScale = kSqueezeScale;
    }
    const dtCrowdAgentParams params = ParamsOf(agent, steering);
    _crowd->updateAgentParameters(agent._crowdIndex, &params);
}

void NavWorld::PullState(NavMeshAgent& agent, float dt) {
    if (agent._crowdIndex < 0) return;
    dtCrowdAgent* ag = _crowd->getEditableAgent(agent._crowdIndex);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
        agent._velocity = Vec3(0.f);
        agent._onLink = false;
        return;
    }
    const bool onLink = ag->state == DT_CROWDAGENT_STATE_OFFMESH;
    Vec3 lift(0.f);
    if (onLink) {
        dtCrowdAgentAnimation& crossing = CrossingOf(*_crowd, agent._crowdIndex);
        if (!agent._onLink) BeginCrossing(agent, *ag, crossing, dt);
        const float u = Mathf::Clamp01((crossing.t - kApproachSpan) / (kCrossingSpan - kApproachSpan));
        lift.y = agent._link.arcHeight * 4.f * u * (1.f - u);
    }
    agent._onLink = onLink;

    if (!agent._atRest) {
        agent._remaining = agent.hasPath() ? MeasureRemaining(agent) : kInfinity;
        if (!onLink && agent._remaining < kArrivalSnap) {
            // Near enough to count as there: put it on the end so the distance left reads 0.
            const dtQueryFilter* filter = _crowd->getFilter(0);
            ag->corridor.movePosition(ag->corridor.getTarget(), _mesh->query(), filter);
            dtVcopy(ag->npos, ag->corridor.getPos());
            Halt(*ag);
            agent._remaining = MeasureRemaining(agent);
        }
        if (!onLink && agent.hasPath() && !agent.pathPending()) {
            if (agent._remaining <= std::max(0.f, agent.stoppingDistance))
                ComeToRest(agent, *ag, false);
            else
                WatchHeadway(agent, *ag, dt);
        } else {
            agent._bestRemaining = kInfinity;
            agent._stallClock = 0.f;
        }
    }

    const Vec3 before = agent._lastPosition;
    Transform* t = agent.transform();
    t->SetPosition(FromFloats(ag->npos) + Vec3(0.f, agent.baseOffset, 0.f) + lift);
    agent._lastPosition = t->position();
    // On a link the crowd reports no velocity; what the transform did is the honest answer.
    agent._velocity = onLink ? (agent._lastPosition - before) / dt : FromFloats(ag->vel);
    if (agent.updateRotation) {
        const Vec3 heading(agent._velocity.x, 0.f, agent._velocity.z);
        if (glm::dot(heading, heading) > 1e-4f)
            t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(heading),
                                                     std::max(0.f, agent.angularSpeed) * dt));
    }
}

void NavWorld::ComeToRest(NavMeshAgent& agent, dtCrowdAgent& ag, bool shortOfIt) {
    agent._atRest = true;
    agent._restPartial = shortOfIt || ag.partial;
    agent._restRemaining = shortOfIt ? 0.f : agent._remaining;
    if (shortOfIt) agent._destination = FromFloats(ag.npos);
    agent._squeezeClock = 0.f;
    // The crowd forgets the target, so nothing steers the agent back when others bump it.
    _crowd->resetMoveTarget(agent._crowdIndex);
    Halt(ag);
}

void NavWorld::WatchHeadway(NavMeshAgent& agent, dtCrowdAgent& ag, float dt) {
    if (agent.isStopped || agent.speed <= 0.f) {
        agent._bestRemaining = agent._remaining;
        agent._stallClock = 0.f;
        return;
    }
    if (agent._remaining < agent._milestone - kMilestone) {
        agent._milestone = agent._remaining;
        agent._milestoneClock = 0.f;
    } else {
        agent._milestoneClock += dt;
    }
    // On its last stretch it does not shove those already standing on its destination aside:
    // on touching one it stops there.
    if (agent._remaining < std::max(0.f, agent.stoppingDistance) + kFinalApproach &&
        GoalTaken(agent, ag, true, nullptr)) {
        ComeToRest(agent, ag, true);
        return;
    }
    // Headway is less to go or ground covered (a detour covers ground); a share of the speed
    // it is asked to go, so that braking at the end is no stall.
    const float step = std::max(kHeadwayStep, kHeadwayShare * agent._wantedSpeed * kStallTime);
    const Vec3 at = FromFloats(ag.npos);
    if (agent._remaining < agent._bestRemaining - step || glm::length(at - agent._anchor) > step) {
        agent._bestRemaining = std::min(agent._bestRemaining, agent._remaining);
        agent._anchor = at;
        agent._stallClock = 0.f;
        return;
    }
    agent._stallClock += dt;
    if (agent._stallClock < kStallTime) return;
    agent._stallClock = 0.f;
    agent._anchor = at;

    std::vector<NavMeshAgent*> inTheWay;
    const bool goalTaken = GoalTaken(agent, ag, false, &inTheWay);
    // Others stand where it is going: it stops where it can. So does an agent that squeezed
    // again and again without getting on (it must not walk on the spot for good).
    if (goalTaken || agent._milestoneClock >= kGiveUpTime) {
        agent._bestRemaining = agent._remaining;
        ComeToRest(agent, ag, true);
        return;
    }
    agent._bestRemaining = agent._remaining;
    // Otherwise it walks on through whoever holds it up, and they let it.
    agent._squeezeClock = kSqueezeTime;
    for (NavMeshAgent* other : inTheWay) other->_squeezeClock = std::max(other->_squeezeClock, kSqueezeTime);
}

bool NavWorld::GoalTaken(const NavMeshAgent& agent, const dtCrowdAgent& ag, bool restingOnly,
                         std::vector<NavMeshAgent*>* inTheWay) const {
    // The agents near it, and among them those it (nearly) touches: standing on the end, or so
    // near it that no way round them gets within the stopping distance.
    const float* goal = ag.corridor.getTarget();
    bool taken = false;
    for (int i = 0; i < ag.nneis; ++i) {
        const dtCrowdAgent* nei = _crowd->getAgent(ag.neis[i].idx);
        auto* other = nei->active ? static_cast<NavMeshAgent*>(nei->params.userData) : nullptr;
        if (!other || other == &agent) continue;
        const float touching = std::max(0.01f, agent.radius) + std::max(0.01f, other->radius);
        const float apart = dtVdist2D(ag.npos, nei->npos);
        if (apart > touching + kSqueezeReach) continue;
        if (inTheWay) inTheWay->push_back(other);
        if (apart > touching + kContactSlack) continue;
        const bool resting = !other->_hasDestination || other->_atRest;
        const bool holding = resting || (!restingOnly && dtVlen(nei->vel) < kHoldingSpeed);
        if (holding && dtVdist2D(nei->npos, goal) < touching - std::max(0.f, agent.stoppingDistance))
            taken = true;
    }
    return taken;
}

void NavWorld::BeginCrossing(NavMeshAgent& agent, dtCrowdAgent& ag, dtCrowdAgentAnimation& crossing,
                             float dt) {
    // The crowd has just started the crossing, timed by its own rule (half the walking time,
    // 15% of it spent reaching the start). Retime it: the approach at walking speed, then the
    // link's flight time.
    const NavOffMeshLink* link = _mesh->LinkOfPolygon(crossing.polyRef);
    agent._link.startPos = FromFloats(crossing.startPos);
    agent._link.endPos = FromFloats(crossing.endPos);
    agent._link.area = link ? link->area : NavArea::Jump;
    agent._link.arcHeight = link ? link->arcHeight : 0.f;
    const float speed = std::max(0.1f, agent.speed);
    agent._linkApproach = std::max(1e-3f, dtVdist(crossing.initPos, crossing.startPos) / speed);
    agent._linkFlight =
        link && link->duration > 0.f
            ? link->duration
            : std::max(kMinFlightTime, 0.5f * dtVdist2D(crossing.startPos, crossing.endPos) / speed);
    agent._linkClock = dt;
    agent._linkLanded = false;
    crossing.tmax = kCrossingSpan;
    crossing.t = CrossingTime(agent._linkClock, agent._linkApproach, agent._linkFlight);
    // Where the crowd would have put it at that time.
    if (crossing.t < kApproachSpan)
        dtVlerp(ag.npos, crossing.initPos, crossing.startPos, crossing.t / kApproachSpan);
    else
        dtVlerp(ag.npos, crossing.startPos, crossing.endPos,
                (crossing.t - kApproachSpan) / (kCrossingSpan - kApproachSpan));
}

float NavWorld::MeasureRemaining(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = _crowd->getAgent(agent._crowdIndex);
    const dtPathCorridor& corridor = ag->corridor;
    const Vec3 target = FromFloats(corridor.getTarget());
    const Vec3 feet = FromFloats(ag->npos);
    if (ag->state == DT_CROWDAGENT_STATE_OFFMESH) {
        const Vec3 landing = FromFloats(corridor.getPos());
        return glm::length(landing - feet) +
               _mesh->CorridorLength(landing, target, corridor.getPath(), corridor.getPathCount());
    }
    return _mesh->CorridorLength(feet, target, corridor.getPath(), corridor.getPathCount());
}

// --- placing agents ---------------------------------------------------------------------

void NavWorld::Place(NavMeshAgent& agent, const Vec3& feet) {
    Remove(agent);
    if (!_crowd) return;
    int used = 0;
    for (NavMeshAgent* other : _agents) used += other->_crowdIndex >= 0 ? 1 : 0;
    if (used >= _capacity) {
        _capacity *= 2;
        RebuildCrowd(true);  // places every registered agent, this one included
        if (agent._crowdIndex >= 0) Remove(agent);
    }
    Steering steering;
    steering.maxSpeed = agent.speed;
    const dtCrowdAgentParams params = ParamsOf(agent, steering);
    const float pos[3] = {feet.x, feet.y, feet.z};
    agent._crowdIndex = _crowd->addAgent(pos, &params);
    agent._hasDestination = false;
    StartTrip(agent);
    agent._remaining = kInfinity;
    agent._velocity = Vec3(0.f);
    agent._onLink = false;
    if (agent._crowdIndex < 0) {
        Log::Error("NavWorld: the crowd refused agent '" + agent.name() + "'");
        return;
    }
    CrossingOf(*_crowd, agent._crowdIndex).active = false;
    const dtCrowdAgent* ag = _crowd->getAgent(agent._crowdIndex);
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) return;  // off the mesh: the transform stays
    agent.transform()->SetPosition(FromFloats(ag->npos) + Vec3(0.f, agent.baseOffset, 0.f));
    agent._lastPosition = agent.transform()->position();
}

void NavWorld::Remove(NavMeshAgent& agent) {
    if (_crowd && agent._crowdIndex >= 0) {
        CrossingOf(*_crowd, agent._crowdIndex).active = false;
        // Others' neighbour lists name the slot until the next update: they must not reach us.
        _crowd->getEditableAgent(agent._crowdIndex)->params.userData = nullptr;
        _crowd->removeAgent(agent._crowdIndex);
    }
    agent._crowdIndex = -1;
    agent._onLink = false;
    agent._velocity = Vec3(0.f);
}

void NavWorld::SyncFromTransform(NavMeshAgent& agent) {
    if (!_crowd) return;
    const Vec3 now = agent.transform()->position();
    if (glm::length(now - agent._lastPosition) <= kMovedTolerance && agent._crowdIndex >= 0) return;
    const bool hadDestination = agent._hasDestination;
    const Vec3 destination = agent._destination;
    agent._lastPosition = now;
    Place(agent, now - Vec3(0.f, agent.baseOffset, 0.f));
    if (hadDestination) RequestDestination(agent, destination);
}

bool NavWorld::RequestDestination(NavMeshAgent& agent, const Vec3& target) {
    if (!_mesh || !_crowd || agent._crowdIndex < 0 ||
        _crowd->getAgent(agent._crowdIndex)->state == DT_CROWDAGENT_STATE_INVALID)
        return false;
    const auto location = _mesh->Locate(target, NavMesh::kSnapHalfExtents);
    if (!location) return false;
    const float pos[3] = {location->point.x, location->point.y, location->point.z};
    if (!_crowd->requestMoveTarget(agent._crowdIndex, location->polygon, pos)) return false;
    agent._destination = location->point;
    agent._hasDestination = true;
    agent._remaining = kInfinity;
    StartTrip(agent);
    return true;
}

bool NavWorld::Warp(NavMeshAgent& agent, const Vec3& position) {
    if (!_mesh || !_crowd) return false;
    const auto location = _mesh->Locate(position, NavMesh::kSnapHalfExtents);
    if (!location) return false;
    Place(agent, location->point);
    return agent._crowdIndex >= 0;
}

void NavWorld::ResetPath(NavMeshAgent& agent) {
    if (_crowd && agent._crowdIndex >= 0) _crowd->resetMoveTarget(agent._crowdIndex);
    agent._hasDestination = false;
    agent._remaining = kInfinity;
    StartTrip(agent);
}

void NavWorld::StartTrip(NavMeshAgent& agent) {
    agent._atRest = false;
    agent._restPartial = false;
    agent._restRemaining = 0.f;
    agent._bestRemaining = kInfinity;
    agent._stallClock = 0.f;
    agent._milestone = kInfinity;
    agent._milestoneClock = 0.f;
    agent._squeezeClock = 0.f;
}

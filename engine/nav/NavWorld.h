#pragma once
// The navigation world: holds the active NavMesh and the crowd that walks every enabled
// NavMeshAgent over it. It runs in the AfterUpdate phase, after the routines, so destinations set
// in Update or in a routine are planned in the same frame and LateUpdate (cameras) sees where
// the agents went. Not a default system: add it with engine.AddSystem(std::make_unique<NavWorld>()).
// In company an agent walks its last stretch without avoidance and stops within its stopping
// distance; one that makes no headway for a moment squeezes past those in its way (in a door,
// in a corridor), and one that others keep off its destination stops where it can (see
// NavMeshAgent). Cost (bench/NavBench.cpp, a furnished 40 m room): ~3.5-5 us per agent per
// frame, ~45 us for 12 agents.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentAnimation;
class NavMeshAgent;

class NavWorld final : public EngineSystem {
public:
    NavWorld();
    ~NavWorld() override;

    static NavWorld* Get();  // the current engine's; null when it was not added

    // Replaces the mesh; agents are placed on the new one where their transforms stand and lose
    // their paths. Null takes every agent off the mesh.
    void SetNavMesh(std::shared_ptr<NavMesh> mesh);
    NavMesh* navMesh() const { return _mesh.get(); }
    const std::shared_ptr<NavMesh>& sharedNavMesh() const { return _mesh; }
    int agentCount() const { return static_cast<int>(_agents.size()); }

    void AfterUpdate() override;

    // --- for NavMeshAgent ---
    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    dtCrowd* crowd() const { return _crowd.get(); }
    // Places the agent again if its transform was moved since the world last wrote it.
    void SyncFromTransform(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent, const Vec3& target);
    bool Warp(NavMeshAgent& agent, const Vec3& position);
    void ResetPath(NavMeshAgent& agent);

private:
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };
    void RebuildCrowd(bool keepDestinations);
    void Place(NavMeshAgent& agent, const Vec3& feet);
    void Remove(NavMeshAgent& agent);
    void PushParameters(NavMeshAgent& agent, float dt);
    void PullState(NavMeshAgent& agent, float dt);
    void StartTrip(NavMeshAgent& agent);  // a new trip (or none): no rest, no stalls
    void ComeToRest(NavMeshAgent& agent, dtCrowdAgent& ag, bool shortOfIt);
    void WatchHeadway(NavMeshAgent& agent, dtCrowdAgent& ag, float dt);
    // Others stand on the agent's destination (at rest only, or also slow ones); fills
    // `inTheWay` with those near enough to squeeze past.
    bool GoalTaken(const NavMeshAgent& agent, const dtCrowdAgent& ag, bool restingOnly,
                   std::vector<NavMeshAgent*>* inTheWay) const;
    void BeginCrossing(NavMeshAgent& agent, dtCrowdAgent& ag, dtCrowdAgentAnimation& crossing, float dt);
    float MeasureRemaining(const NavMeshAgent& agent) const;

    std::shared_ptr<NavMesh> _mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
    std::vector<NavMeshAgent*> _agents;  // registration order; each unregisters before it goes
    int _capacity = 32;
    float _maxRadius = 1.f;
};

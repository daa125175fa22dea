#include "game/bots/NavHelper.h"

#include "engine/nav/NavMeshAgent.h"

bool NavHelper::IsDestinationReached(const NavMeshAgent* agent) {
    if (!agent || !agent->isActiveAndEnabled()) return false;
    // Pending first: a destination set this frame must not count as reached on the distance
    // left over from the previous trip.
    if (agent->pathPending()) return false;
    return agent->remainingDistance() <= agent->stoppingDistance;
}

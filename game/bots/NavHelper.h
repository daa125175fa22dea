#pragma once
// Whether a navigation agent has got where it was sent. Stateless; the bots' routines test it
// every frame, and ZENavAgent raises its arrival event on it.
#include "engine/core/Ref.h"

class NavMeshAgent;

class NavHelper {
public:
    NavHelper() = delete;

    // False while the path to the destination is still being computed (whatever distance the
    // agent last reported), false for an absent or switched-off agent, and otherwise true once
    // the distance left along the path is at most the agent's stopping distance.
    static bool IsDestinationReached(const NavMeshAgent* agent);
    static bool IsDestinationReached(const Ref<NavMeshAgent>& agent) {
        return IsDestinationReached(agent.get());
    }
};

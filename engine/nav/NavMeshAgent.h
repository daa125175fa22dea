#pragma once
// A character walked over the navigation mesh by the NavWorld's crowd: path finding, steering,
// local avoidance, crossing of off-mesh links. The crowd owns the position: once per frame,
// after Update and the routines, the world writes it to the transform and turns the transform
// towards the direction of travel. Moving the transform yourself teleports the agent (as Warp
// does, but keeping its destination). A disabled agent is out of the crowd: it neither moves nor
// steers its object, and enabling it again places it where its transform stands, without a path.
// Crossing an off-mesh link the agent steps onto the link's start at walking speed, then flies
// an arc (the link's arcHeight) over the link's duration; a jump once begun is not stopped.
// A trip ends once the distance left is within the stopping distance: the agent halts there
// (velocity 0) and keeps reading as arrived, even when others jostle it, until it is sent
// somewhere else, reset, warped, or its stopping distance is cut below what was left. An agent
// that stops making headway walks on through others for a moment (it squeezes past them, as in
// a door), and one that cannot get nearer because others stand at its destination ends its
// trip where it stands: destination() becomes that point and pathStatus() Partial.
// Needs a NavWorld holding a mesh; without one it stands still and SetDestination fails.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

class NavWorld;

struct OffMeshLinkData {
    Vec3 startPos{0.f};  // the link's start, on the mesh
    Vec3 endPos{0.f};    // where it lands, on the mesh
    NavArea area = NavArea::Jump;
    float arcHeight = 0.f;  // metres the transform rises above the straight line, midway
};

class NavMeshAgent final : public Component {
public:
    // --- settings, read by the world every frame ---
    float speed = 3.5f;            // metres per second along the path
    float acceleration = 8.f;      // metres per second squared, speeding up and braking
    float angularSpeed = 120.f;    // degrees per second (updateRotation)
    float stoppingDistance = 0.f;  // metres: halts this far from the destination, along the path
    bool autoBraking = true;       // brake in time to halt at the stopping distance
    float radius = 0.5f;           // metres, for avoidance
    float height = 2.f;            // metres
    float baseOffset = 0.f;        // metres from the mesh surface up to the transform's origin
    // 0 .. 99: lower numbers keep their line, higher ones give way. The crowd has no ranks, so
    // the value picks one of eight avoidance profiles (0-12, 13-24, ... 88-99).
    int avoidancePriority = 50;
    bool isStopped = false;      // brakes to a halt but keeps the path
    bool updateRotation = true;  // turn the transform towards the direction of travel

    NavMeshAgent() = default;
    ~NavMeshAgent() override;

    // Asks for a path to the point of the mesh nearest `target` (within NavMesh::kSnapHalfExtents).
    // The crowd computes it in its next update (this frame's, when called from Update or a
    // routine); until then pathPending() is true. False, and nothing changes, when the agent is
    // not on a mesh or there is no mesh near the target.
    bool SetDestination(const Vec3& target);
    Vec3 destination() const;  // the point on the mesh being walked to; without one, where it stands
    bool pathPending() const;
    // A computed path is being followed: false while the first one is pending, true at the
    // destination until ResetPath, Warp or a new destination.
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const;
    // Metres left along the path, as of the last crowd update; at rest, what was left when it
    // came to rest. Infinity while the path is pending, without a path and off the mesh, so a
    // destination just set never reads as reached.
    float remainingDistance() const;
    Vec3 velocity() const;  // metres per second, as moved in the last crowd update (a jump's arc too)
    bool isOnNavMesh() const;
    // True from the crowd update that starts a crossing (about two radii before the link's start:
    // the agent steps onto it at walking speed, then flies the arc) to the one after it lands.
    bool isOnOffMeshLink() const { return _onLink; }
    std::optional<OffMeshLinkData> currentOffMeshLinkData() const;

    // Moves the agent at once to the point of the mesh nearest `position` (transform included)
    // and drops its path. False, and nothing moves, when there is no mesh near it.
    bool Warp(const Vec3& position);
    void ResetPath();  // drops the path; the agent brakes to a halt

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    bool Attach();  // finds the world; false (and a warning) without one

    NavWorld* _world = nullptr;  // set while registered with it
    int _crowdIndex = -1;        // slot in the crowd; -1 when out of it
    bool _hasDestination = false;
    bool _warnedNoWorld = false;
    Vec3 _destination{0.f};
    Vec3 _lastPosition{0.f};  // the transform position the world wrote last
    Vec3 _velocity{0.f};
    float _remaining = 0.f;  // metres, valid while hasPath()
    bool _onLink = false;
    OffMeshLinkData _link;
    float _linkClock = 0.f;     // seconds since the crossing began
    float _linkApproach = 0.f;  // seconds stepping onto the link's start, at walking speed
    float _linkFlight = 0.f;    // seconds in the air
    bool _linkLanded = false;
    // The trip's end: at rest at the destination (or short of it, _restPartial). At rest the
    // crowd has no target for it, so nothing steers it back when others bump it.
    bool _atRest = false;
    bool _restPartial = false;
    float _restRemaining = 0.f;  // metres left when it came to rest
    // Headway, watched by the world: the least distance left so far, and how long neither it
    // shrank nor the agent got anywhere.
    float _bestRemaining = 0.f;
    float _stallClock = 0.f;      // seconds without headway
    Vec3 _anchor{0.f};            // where it stood when it last made headway
    float _wantedSpeed = 0.f;     // metres per second asked of the crowd, braking included
    float _milestone = 0.f;       // metres left at the last whole metre of headway
    float _milestoneClock = 0.f;  // seconds since
    float _squeezeClock = 0.f;    // seconds left walking through others
};

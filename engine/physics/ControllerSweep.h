#pragma once
// The character controller's view of one physics world: its capsule swept along a move, a short
// ray down for the ground, the solids it stands inside, and its placing. It meets solid colliders
// on layers its own collides with, outside its own hierarchy; never triggers.
#include <optional>
#include <vector>

#include "engine/core/Math.h"

class btCollisionWorld;
class CharacterController;
class PhysicsWorld;

class ControllerSweep {
public:
    struct Hit {
        float fraction;  // of the swept distance
        Vec3 normal;     // unit, out of the obstacle
        Vec3 point;      // where the capsule touched it
    };
    struct Penetration {
        Vec3 normal;  // unit, the way out for the controller
        float depth;  // metres
    };

    ControllerSweep(const PhysicsWorld& world, btCollisionWorld& collision)
        : _world(world), _collision(collision) {}

    // The first solid the capsule meets moving from one centre to the other; surfaces it moves
    // along or away from do not stop it.
    std::optional<Hit> Sweep(const CharacterController& cc, const Vec3& from, const Vec3& to) const;
    // The first solid face straight below `origin` within `length` that the controller would meet.
    std::optional<Hit> ProbeDown(const CharacterController& cc, const Vec3& origin, float length) const;
    // What the capsule stands inside when its centre is at `at` (it is moved there).
    std::vector<Penetration> Penetrations(const CharacterController& cc, const Vec3& at) const;
    // Moves the capsule's centre in the world now, so later sweeps start from there.
    void Place(CharacterController& cc, const Vec3& capsuleCenter) const;

private:
    const PhysicsWorld& _world;
    btCollisionWorld& _collision;
};

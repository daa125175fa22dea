#pragma once
// The trigger overlaps of one physics world, found after each step and reported to the
// behaviours of both objects (OnTriggerEnter / Stay / Exit) by the rules PhysicsWorld.h lists.
// Pairs are kept sorted by their colliders' instance ids, so events go in creation order.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

class btBroadphaseInterface;
class Collider;
class PhysicsWorld;

class TriggerPairs {
public:
    // How a collider's pairs end when it stops taking part.
    enum class Ending : uint8_t {
        WithExit,  // both sides hear OnTriggerExit, by the rules of a collider that stops
        Silently,  // nobody hears anything (the collider or the world is being freed)
    };

    explicit TriggerPairs(const PhysicsWorld& world) : _world(world) {}

    // Finds this step's overlaps of every trigger among `colliders` and reports what changed
    // since the last step. Nothing is reported while the engine shuts down.
    void Update(const std::vector<Collider*>& colliders, btBroadphaseInterface& broadphase);
    // Ends every pair of `c` now, while both colliders are still valid.
    void EndPairsOf(Collider* c, Ending ending);
    int count() const { return static_cast<int>(_pairs.size()); }

private:
    enum class Event : uint8_t { Enter, Stay, Exit };
    struct Pair {
        uint64_t key;  // instance ids, lower one first
        Collider* a;   // the collider with the lower id
        Collider* b;
        bool enteredA;  // a's object began hearing OnTriggerEnter: it is owed an exit
        bool enteredB;
    };
    struct PendingEvent {
        Event event;
        uint64_t key;
        Ref<Collider> a, b;
        uint32_t epochA, epochB;
        bool enteredA, enteredB;  // for exits: who heard the enter
    };

    void Dispatch(const std::vector<PendingEvent>& events);
    Pair* LivePair(const PendingEvent& e);
    void Deliver(Collider* self, Collider* other, Event event, const PendingEvent* whileLive);

    const PhysicsWorld& _world;
    std::vector<Pair> _pairs;  // sorted by key
};

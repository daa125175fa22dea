/*
 * Each Update gathers the overlaps of the triggers into a key-sorted list and merges it with the
 * list of the step before, which yields the enter, stay and exit events. The new list is stored
 * first and the events are delivered afterwards, because hooks may change the list while they run.
 * Events therefore carry references and epochs, and LivePair checks them against the list again
 * before a delivery. EndPairsOf is the other way out: it removes a collider's pairs at once,
 * between or during updates.
 */
#include "engine/physics/TriggerPairs.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BulletObjects.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace BulletObjects;

namespace {
// The nearest object up the hierarchy (itself included) that moves as one body.
const GameObject* BodyOwner(const Collider* c) {
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (go->GetComponent<Rigidbody>() || go->GetComponent<CharacterController>()) return go;
    }
    return nullptr;
}

bool OneBody(const Collider* a, const Collider* b) {
    if (a->gameObject() == b->gameObject()) return true;
    // Objects under different roots cannot share an owner, so this skips the two walks up the
    // hierarchy.
    if (a->transform()->root() != b->transform()->root()) return false;  // the common, cheap answer
    const GameObject* owner = BodyOwner(a);
    // With no owner at all the two are separate static colliders, which still form a pair.
    return owner && owner == BodyOwner(b);
}

// The caller passes the lower id first: ids 3 and 7 give 3 * 2^32 + 7. The casts to uint32_t keep
// a negative id from spilling its sign bits into the other half.
uint64_t PairKey(const Collider* a, const Collider* b) {
    return (uint64_t(uint32_t(a->GetInstanceID())) << 32) | uint32_t(b->GetInstanceID());
}

// The names must stay in the order of the Event enumerators, whose value is the index.
const char* HookName(int event) {
    static const char* const names[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    return names[event];
}
}  // namespace

void TriggerPairs::Update(const std::vector<Collider*>& colliders, btBroadphaseInterface& broadphase) {
    std::vector<Pair> now;
    std::vector<Collider*> found;
    for (Collider* trigger : colliders) {
        const btCollisionObject* self = trigger->_object.get();
        if (!trigger->_isTrigger || !self) continue;
        found.clear();
        const int layer = self->getUserIndex();
        CollectOverlaps(
            broadphase, static_cast<const btConvexShape*>(self->getCollisionShape()),
            self->getWorldTransform(), self,
            [&](const btCollisionObject* o) { return _world.LayersCollide(layer, o->getUserIndex()); },
            found);
        for (Collider* other : found) {
            if (other == trigger) continue;
            if (OneBody(trigger, other)) continue;
            // Ordering by id gives a pair the same key whichever side found it. Two triggers that
            // overlap are found twice, and the duplicate is dropped after the sort.
            const bool triggerFirst = trigger->GetInstanceID() < other->GetInstanceID();
            Collider* a = triggerFirst ? trigger : other;
            Collider* b = triggerFirst ? other : trigger;
            now.push_back({PairKey(a, b), a, b, false, false});
        }
    }
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(now.begin(), now.end(), byKey);
    now.erase(
        std::unique(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        now.end());

    // Merge with the previous step's pairs, in key order.
    std::vector<PendingEvent> events;
    // A pair in either list yields at most one event, so the sum is an upper bound.
    events.reserve(now.size() + _pairs.size());
    // This reads through the raw pointers of the previous step's pairs too, so a collider has to
    // leave through EndPairsOf before it is freed.
    auto eventFor = [](Event e, const Pair& p) {
        return PendingEvent{e,           p.key,       Ref<Collider>(p.a), Ref<Collider>(p.b),
                            p.a->_epoch, p.b->_epoch, p.enteredA,         p.enteredB};
    };
    size_t i = 0;
    // With old keys 1 and 3 and new keys 2 and 3, this emits an exit for 1, an enter for 2 and a
    // stay for 3.
    for (Pair& pair : now) {
        for (; i < _pairs.size() && _pairs[i].key < pair.key; ++i)
            events.push_back(eventFor(Event::Exit, _pairs[i]));
        if (i < _pairs.size() && _pairs[i].key == pair.key) {
            pair.enteredA = _pairs[i].enteredA;
            pair.enteredB = _pairs[i++].enteredB;
        }
        events.push_back(eventFor(pair.enteredA && pair.enteredB ? Event::Stay : Event::Enter, pair));
    }
    for (; i < _pairs.size(); ++i) events.push_back(eventFor(Event::Exit, _pairs[i]));
    // Must come before Dispatch, since LivePair and EndPairsOf work on the stored list.
    _pairs = std::move(now);
    if (!EngineQuitting()) Dispatch(events);
}

// Hooks may end pairs, disable colliders or add objects while this runs: an enter or stay is
// delivered only while its pair is still live, one component at a time.
void TriggerPairs::Dispatch(const std::vector<PendingEvent>& events) {
    for (const PendingEvent& e : events) {
        if (e.event == Event::Exit) {  // the pair is gone already; whoever heard the enter hears this
            // Exits pass no event to check: the pair has left the list, so LivePair would refuse
            // them.
            if (e.enteredA && e.a && e.b) Deliver(e.a.get(), e.b.get(), Event::Exit, nullptr);
            if (e.enteredB && e.a && e.b) Deliver(e.b.get(), e.a.get(), Event::Exit, nullptr);
            continue;
        }
        Pair* pair = LivePair(e);
        if (!pair) continue;
        // Marked before the call, so that if the hook ends the pair, EndPairsOf already knows this
        // side is owed an exit.
        if (e.event == Event::Enter) pair->enteredA = true;
        Deliver(e.a.get(), e.b.get(), e.event, &e);
        // Looked up again because a hook may have erased pairs, which moves the elements or
        // removes this one.
        if (!(pair = LivePair(e))) continue;
        if (e.event == Event::Enter) pair->enteredB = true;
        Deliver(e.b.get(), e.a.get(), e.event, &e);
    }
}

TriggerPairs::Pair* TriggerPairs::LivePair(const PendingEvent& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b || a->_epoch != e.epochA || b->_epoch != e.epochB) return nullptr;
    // The binary search relies on key order, which remove_if in EndPairsOf preserves. The returned
    // pointer is good only until the list changes.
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), e.key,
                               [](const Pair& p, uint64_t key) { return p.key < key; });
    if (it == _pairs.end() || it->key != e.key || it->a != a || it->b != b) return nullptr;
    return &*it;
}

void TriggerPairs::Deliver(Collider* self, Collider* other, Event event, const PendingEvent* whileLive) {
    // By index: a hook may add components (destruction waits for the end of the frame).
    const auto& components = self->gameObject()->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsBehaviour() || !c->isActiveAndEnabled()) continue;
        // Checked before each component, so a hook that ends the pair also silences the components
        // after it.
        if (whileLive && !LivePair(*whileLive)) return;
        // Caught per component, so one that throws does not keep the others from hearing the
        // event.
        try {
            switch (event) {
                case Event::Enter:
                    c->OnTriggerEnter(other);
                    break;
                case Event::Stay:
                    c->OnTriggerStay(other);
                    break;
                case Event::Exit:
                    c->OnTriggerExit(other);
                    break;
            }
        } catch (const std::exception& ex) {
            Log::Error(std::string(HookName(static_cast<int>(event))) + " of '" + c->name() +
                       "' threw: " + ex.what());
        }
    }
}

// A collider that stops taking part ends its pairs now, while both sides are still valid.
void TriggerPairs::EndPairsOf(Collider* c, Ending ending) {
    std::vector<Pair> ended;
    auto keep = std::remove_if(_pairs.begin(), _pairs.end(), [&](const Pair& p) {
        if (p.a != c && p.b != c) return false;
        ended.push_back(p);
        return true;
    });
    // The pairs are gone before any hook runs, so a nested call for the same collider finds none
    // of them and sends no second exit.
    _pairs.erase(keep, _pairs.end());
    if (ending == Ending::Silently || EngineQuitting()) return;
    // The hooks below may free either collider, so both are held by Ref and tested again before
    // use.
    const Ref<Collider> self(c);
    for (const Pair& p : ended) {
        const bool selfIsA = p.a == c;
        const Ref<Collider> other(selfIsA ? p.b : p.a);
        if (other && self && (selfIsA ? p.enteredB : p.enteredA))
            Deliver(other.get(), c, Event::Exit, nullptr);
        if (!other || !self || !(selfIsA ? p.enteredA : p.enteredB)) continue;
        const GameObject* own = c->gameObject();
        // The collider's own side hears the exit only while its object is active and not being
        // destroyed; the other side was told regardless.
        if (own->activeInHierarchy() && !own->IsPendingDestroy())
            Deliver(c, other.get(), Event::Exit, nullptr);
    }
}

/*
 * Owns the started coroutines and drives them. Start and StartNested adopt a frame and run it to
 * its first wait; AfterUpdate then resumes, in start order, those whose wait is over. Resumptions
 * pass through ResumeEntry, which calls Finish once a routine is done or killed. A running routine
 * can start, kill or pause others, so entries stay at fixed heap addresses, are looked up again by
 * id, and have their emptied slots removed only at the end of AfterUpdate.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries)
        if (e && e->handle) e->handle.destroy();
}

RoutineScheduler& RoutineScheduler::Get() {
    auto* s = Engine::Get().GetSystem<RoutineScheduler>();
    assert(s && "the engine has no RoutineScheduler");
    return *s;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

uint64_t RoutineScheduler::Adopt(const Component* owner, std::shared_ptr<bool> ownerLife, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->id = _nextId++;
    // Release empties the Routine, so its destructor does not destroy the frame the entry now
    // holds.
    entry->handle = routine.Release();
    entry->owner = owner;
    entry->ownerLife = std::move(ownerLife);
    entry->handle.promise().id = entry->id;
    Entry* raw = entry.get();
    _byId[raw->id] = raw;
    _entries.push_back(std::move(entry));
    return raw->id;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    const uint64_t id = Adopt(owner, owner ? owner->lifeToken() : nullptr, std::move(routine));
    ResumeEntry(*Find(id));
    return RoutineHandle(id);
}

uint64_t RoutineScheduler::StartNested(uint64_t parentId, Routine routine) {
    if (!routine.valid()) return 0;
    Entry* parent = Find(parentId);
    const uint64_t id =
        Adopt(parent ? parent->owner : nullptr, parent ? parent->ownerLife : nullptr, std::move(routine));
    Find(id)->waiter = parentId;
    ResumeEntry(*Find(id));
    return Find(id) ? id : 0;
}

// Resumptions nest: if routine 3 starts routine 7, _current goes 3, 7, 3. The running flag makes a
// Finish during the resumption only mark the entry, which is why the lookup afterwards succeeds.
void RoutineScheduler::ResumeEntry(Entry& e) {
    const uint64_t outer = _current;
    const uint64_t id = e.id;
    _current = id;
    e.running = true;
    e.handle.resume();
    _current = outer;
    Entry* after = Find(id);  // the entry survives its own resumption
    after->running = false;
    if (after->handle.done() || after->killed) Finish(*after);
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.running) {  // killed from inside itself: finish once it suspends
        e.killed = true;
        return;
    }
    // Copied now because resetting the slot below frees e.
    const uint64_t waiter = e.waiter;
    const uint64_t id = e.id;
    // A nested routine this one waits for ends with it.
    const RoutineWait& w = e.handle.promise().wait;
    if (w.kind == RoutineWait::Kind::Routine)
        if (Entry* child = Find(w.routineId); child && child->waiter == id) {
            // Cleared first so that the child's own Finish does not try to resume this routine.
            child->waiter = 0;
            Kill(child->id);
        }
    e.handle.destroy();
    e.handle = {};
    _byId.erase(id);
    for (auto& slot : _entries)
        if (slot.get() == &e) {
            // The slot is emptied, not erased, because AfterUpdate may be walking the list by
            // index.
            slot.reset();
            _holes = true;
            break;
        }
    // A parent waiting on this nested routine goes on in the same frame.
    if (Entry* parent = Find(waiter); parent && !parent->paused && !parent->running && !parent->killed &&
                                      parent->handle.promise().wait.kind == RoutineWait::Kind::Routine &&
                                      parent->handle.promise().wait.routineId == id) {
        // A paused parent is passed over here; after Resume, AfterUpdate finds it due because the
        // child's id is gone.
        ResumeEntry(*parent);
    }
}

bool RoutineScheduler::IsDue(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    // No frame test here: a waiter later in the list than the awaited routine can go on in the
    // same frame.
    if (w.kind == RoutineWait::Kind::Routine) return !IsRunning(w.routineId);
    if (Time::frameCount() <= w.sinceFrame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::GameTime:
            return Time::timeAsDouble() + 1e-9 >= w.until;
        case RoutineWait::Kind::RealTime:
            return Time::realtimeAsDouble() + 1e-9 >= w.until;
        case RoutineWait::Kind::Predicate:
            return !w.predicate || w.predicate();
        default:
            return true;
    }
}

void RoutineScheduler::AfterUpdate() {
    const size_t count = _entries.size();  // routines started now first resume next frame
    // Walks by index, since a resumed routine may start others and make the vector reallocate.
    for (size_t i = 0; i < count; ++i) {
        Entry* e = _entries[i].get();
        if (!e || e->running) continue;
        if (e->killed || (e->ownerLife && !*e->ownerLife)) {
            Finish(*e);
            continue;
        }
        if (e->paused || !IsDue(*e)) continue;
        ResumeEntry(*e);
    }
    if (_holes) {
        _entries.erase(std::remove(_entries.begin(), _entries.end(), nullptr), _entries.end());
        _holes = false;
    }
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    // Ids are collected first because Kill changes the entries. A parent comes before its nested
    // child, so it is ended or marked killed first and the child's end cannot wake it.
    std::vector<uint64_t> ids;
    for (auto& e : _entries)
        if (e && e->owner == owner && owner) ids.push_back(e->id);
    for (uint64_t id : ids) Kill(id);
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    const Entry* e = Find(id);
    return e && !e->killed;
}

bool RoutineScheduler::IsPaused(uint64_t id) const {
    const Entry* e = Find(id);
    return e && e->paused;
}

void RoutineScheduler::Pause(uint64_t id) {
    Entry* e = Find(id);
    if (!e || e->paused) return;
    e->paused = true;
    const RoutineWait& w = e->handle.promise().wait;
    // With until at 11.5 and the clock at 10.2, 1.3 seconds are kept.
    if (w.kind == RoutineWait::Kind::GameTime) e->pausedRemaining = w.until - Time::timeAsDouble();
    if (w.kind == RoutineWait::Kind::RealTime) e->pausedRemaining = w.until - Time::realtimeAsDouble();
}

void RoutineScheduler::Resume(uint64_t id) {
    Entry* e = Find(id);
    if (!e || !e->paused) return;
    e->paused = false;
    RoutineWait& w = e->handle.promise().wait;
    // A wait already overdue when paused left a negative remainder; its until is not moved, so it
    // stays due.
    if (e->pausedRemaining >= 0.0) {
        if (w.kind == RoutineWait::Kind::GameTime) w.until = Time::timeAsDouble() + e->pausedRemaining;
        if (w.kind == RoutineWait::Kind::RealTime) w.until = Time::realtimeAsDouble() + e->pausedRemaining;
    }
    e->pausedRemaining = -1.0;
}

void RoutineScheduler::Kill(uint64_t id) {
    if (Entry* e = Find(id)) {
        // Set first, so IsRunning is false at once even if the routine still has to reach its next
        // suspension.
        e->killed = true;
        if (!e->running) Finish(*e);
    }
}

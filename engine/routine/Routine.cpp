/*
 * Connects coroutines to the scheduler. An awaiter that suspends writes a RoutineWait into the
 * coroutine's promise, and RoutineScheduler reads it later to decide when to resume. Handles hold
 * only an id and forward to the scheduler, while a Routine owns its frame until the scheduler
 * takes it.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

// Returning normally from here takes the coroutine to its final suspend point, so the scheduler
// sees it as done and a waiting parent goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("a routine threw and was stopped: ") + e.what());
    } catch (...) {
        Log::Error("a routine threw and was stopped");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// The child runs inside StartNested up to its first wait while the parent still counts as running.
// A child that ends there therefore does not resume the parent; the false return lets it carry on
// instead.
bool Routine::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& scheduler = RoutineScheduler::Get();
    childId = scheduler.StartNested(parent.promise().id, std::move(routine));
    if (childId == 0) return false;  // finished at once: carry on without suspending
    parent.promise().wait = RoutineWait{RoutineWait::Kind::Routine, 0.0, {}, childId, Time::frameCount()};
    return true;
}

// The engine test comes before Get(), so a handle may outlive the engine and then answers false.
bool RoutineHandle::IsRunning() const {
    return _id && Engine::Exists() && RoutineScheduler::Get().IsRunning(_id);
}
bool RoutineHandle::IsPaused() const {
    return _id && Engine::Exists() && RoutineScheduler::Get().IsPaused(_id);
}
void RoutineHandle::Pause() {
    if (_id && Engine::Exists()) RoutineScheduler::Get().Pause(_id);
}
void RoutineHandle::Resume() {
    if (_id && Engine::Exists()) RoutineScheduler::Get().Resume(_id);
}
void RoutineHandle::Kill() {
    if (_id && Engine::Exists()) RoutineScheduler::Get().Kill(_id);
}

bool RoutineHandle::Awaiter::await_ready() const noexcept { return !RoutineHandle(id).IsRunning(); }

// Nothing is registered with the awaited routine: the scheduler polls the id, so killing the
// waiter leaves the awaited routine running.
void RoutineHandle::Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Routine, 0.0, {}, id, Time::frameCount()};
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    RoutineWait w;
    w.kind = kind;
    w.sinceFrame = Time::frameCount();
    // Wait(1.5f) begun at game time 10.0 is due at 11.5.
    if (kind == RoutineWait::Kind::GameTime) w.until = Time::timeAsDouble() + seconds;
    if (kind == RoutineWait::Kind::RealTime) w.until = Time::realtimeAsDouble() + seconds;
    h.promise().wait = std::move(w);
}

void UntilAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    h.promise().wait =
        RoutineWait{RoutineWait::Kind::Predicate, 0.0, std::move(predicate), 0, Time::frameCount()};
}

// Component's side of routines lives here, next to the scheduler it talks to.
RoutineHandle Component::StartRoutine(Routine routine) {
    // On refusal the unstarted frame is destroyed along with the parameter, and none of the
    // routine's body has run.
    if (!_gameObject->activeInHierarchy()) {
        Log::Error("StartRoutine: '" + name() + "' is inactive, so the routine was not started");
        return {};
    }
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) { handle.Kill(); }

void Component::StopAllRoutines() { RoutineScheduler::Get().StopAllOwnedBy(this); }

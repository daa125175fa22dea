#pragma once
// Timed routines on C++20 coroutines. A routine is a member function returning Routine that
// uses co_await:
//
//   Routine Door::OpenRoutine() {
//       co_await Wait(1.5f);           // game time: stops while the time scale is 0
//       co_await WaitRealtime(0.2f);   // real time: runs on
//       co_await NextFrame();
//       co_await Until([this] { return _ready; });
//       co_await OtherRoutine();       // runs a nested routine to its end
//   }
//   RoutineHandle h = StartRoutine(OpenRoutine());
//
// A started routine runs synchronously up to its first wait; later resumptions happen in the
// routine phase of the frame (after per-frame updates), never in the frame the wait began.
// Write routines as member functions or free functions taking their inputs by value: a
// coroutine lambda's captures dangle once the lambda object is gone.
//
// Compiler pitfall (g++ 12): a lambda temporary written inside a co_await expression is destroyed
// twice. Until() therefore accepts only predicates without destructors (capturing this,
// references, numbers, handles); capture anything else by reference to a local of the routine
// (locals live in the routine's frame): `auto op = Load(); co_await Until([&op] { return op->isDone(); });`
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>

class Component;

// What a suspended routine waits for; read by the scheduler.
struct RoutineWait {
    enum class Kind : uint8_t { None, NextFrame, GameTime, RealTime, Predicate, Routine };
    Kind kind = Kind::None;
    double until = 0.0;               // GameTime / RealTime: the clock value to reach
    std::function<bool()> predicate;  // Predicate: resume once true
    uint64_t routineId = 0;           // Routine: resume once that routine has ended
    int64_t sinceFrame = 0;           // never resume in the frame the wait began
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        uint64_t id = 0;  // set when the scheduler adopts it
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();  // destroys a routine that was never started

    // Hands the coroutine frame to the caller (the scheduler).
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(_handle); }

    // co_await OtherRoutine(): runs it (same owner) and waits for its end.
    struct NestedAwaiter {
        Routine& routine;
        uint64_t childId = 0;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{*this}; }

private:
    Handle _handle;
};

// Weak handle to a started routine. Empty (default) handles answer "not running".
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : _id(id) {}

    bool IsRunning() const;  // started, not finished, not killed
    bool IsPaused() const;
    void Pause();  // game/real-time waits keep their remaining time
    void Resume();
    void Kill();  // ends it without completing; safe from inside itself
    uint64_t id() const { return _id; }
    explicit operator bool() const { return IsRunning(); }

    // co_await handle: waits for that routine to end.
    struct Awaiter {
        uint64_t id;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{_id}; }

private:
    uint64_t _id = 0;
};

// --- awaitables ---
struct WaitAwaiter {
    RoutineWait::Kind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(float seconds) { return {RoutineWait::Kind::GameTime, seconds}; }
inline WaitAwaiter WaitRealtime(float seconds) { return {RoutineWait::Kind::RealTime, seconds}; }
inline WaitAwaiter NextFrame() { return {RoutineWait::Kind::NextFrame, 0.f}; }
template <class F>
UntilAwaiter Until(F&& predicate) {
    static_assert(std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "co_await Until(...): capture only this, references or plain values (see Routine.h)");
    return UntilAwaiter{std::function<bool()>(std::forward<F>(predicate))};
}

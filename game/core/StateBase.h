#pragma once
// One state of an owner's state machine (StateMachineBase<T>). A state is made fresh for each
// change, with whatever it needs passed to its constructor, and dropped when replaced.
template <class T>
class StateBase {
public:
    // `owner` is the state machine's owner, kept as `context`; it owns the state and so outlives it.
    explicit StateBase(T* owner) : context(owner) {}
    virtual ~StateBase() = default;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;

    virtual void OnStart() {}   // once, when it becomes current (it already is current here)
    virtual void OnUpdate() {}  // every frame while current
    virtual void OnEnd() {}     // once, when replaced

    T* const context;
};

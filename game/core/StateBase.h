#pragma once
// One state of an owner's state machine (StateMachineBase<T>). A state is made fresh for each
// change, with whatever it needs passed to its constructor, and dropped when replaced.
template <class T>
class StateBase {
public:
    // `context` is the owner, which owns the state and so outlives it.
    explicit StateBase(T* context) : context(context) {}
    virtual ~StateBase() = default;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;

    virtual void OnStart() {}   // once, when it becomes current (it already is current here)
    virtual void OnUpdate() {}  // every frame while current
    virtual void OnEnd() {}     // once, when replaced

    T* const context;
};

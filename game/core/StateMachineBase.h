#pragma once
// The generic state machine of the match controllers: the owner T changes state with
// ChangeState, and the current state's OnUpdate runs every frame. No state until the owner's
// first change; there is no way back to none.
#include <cassert>
#include <memory>
#include <utility>
#include <vector>

#include "game/core/StateBase.h"
#include "game/core/ZEBehaviour.h"

template <class T>
class StateMachineBase : public ZEBehaviour {
public:
    // Ends the current state, makes `newState` current, then starts it. A state's OnStart may
    // itself change state: the state just entered is ended at once and the next one started.
    void ChangeState(std::unique_ptr<StateBase<T>> newState);
    // Absent before the first change. Owners that accept a request only in one state compare
    // the exact class (typeid) of this.
    StateBase<T>* CurrentState() const { return _currentState.get(); }

    // Derived owners that extend the per-frame update call this first.
    void Update() override;

protected:
    StateMachineBase() = default;

private:
    // Counts the state calls under way. A state replaced from inside one of its own calls (an
    // OnStart or OnUpdate that changes state) is kept until the outermost call returns, so the
    // code after the change never runs on a destroyed state.
    class CallScope {
    public:
        explicit CallScope(StateMachineBase& machine) : _machine(machine) { ++_machine._callDepth; }
        ~CallScope() {
            if (--_machine._callDepth == 0) _machine._replaced.clear();
        }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        StateMachineBase& _machine;
    };

    std::unique_ptr<StateBase<T>> _currentState;
    std::vector<std::unique_ptr<StateBase<T>>> _replaced;
    int _callDepth = 0;
};

template <class T>
void StateMachineBase<T>::ChangeState(std::unique_ptr<StateBase<T>> newState) {
    assert(newState && "ChangeState needs a state object");
    CallScope scope(*this);
    if (_currentState) _currentState->OnEnd();
    _replaced.push_back(std::move(_currentState));
    _currentState = std::move(newState);
    _currentState->OnStart();
}

template <class T>
void StateMachineBase<T>::Update() {
    if (!_currentState) return;
    CallScope scope(*this);
    _currentState->OnUpdate();
}

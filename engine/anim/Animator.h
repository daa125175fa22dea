#pragma once
// Plays a state graph (AnimatorController) on its object: named parameters drive transitions
// between states, each state advances its normalised time, fires its animation events and
// poses the character through a CharacterRig on the same object, if there is one.
//
// When it runs: in LateUpdate (phase 6 of the frame), so the parameters and triggers set by
// Update, by routines and by tweens' callbacks of the same frame are all seen that frame, and
// late camera code sees the posed model. Game time by default (stops at time scale 0);
// SetUnscaledTime(true) for animators that must move while the game is paused.
//
// Sections: ids, parameters, states and time, events, stepping.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Pose.h"
#include "engine/core/Component.h"

class Animator : public Component {
public:
    // --- ids
    // The parameter or state id of a name: 32-bit FNV-1a over the name's bytes (UTF-8, case and
    // blanks kept), read as a signed integer. Stable across runs, builds and platforms, so ids
    // may be kept in static members and compared with ids from data.
    static constexpr int32_t StringToHash(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<int32_t>(hash);
    }

    // Starts the graph at its entry state with every parameter at its default. Null stops it.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }

    // --- parameters. A name or id the graph does not define, or a call of the wrong kind, logs
    // one warning per parameter and animator and does nothing (reads answer 0 / false).
    void SetFloat(int32_t id, float value);
    void SetFloat(std::string_view name, float value);
    // Moves towards `value` like a critically damped spring over `dampTime` seconds, stepped by
    // `deltaTime` (call it every frame with the frame time).
    void SetFloat(int32_t id, float value, float dampTime, float deltaTime);
    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const;
    void SetInteger(int32_t id, int32_t value);
    void SetInteger(std::string_view name, int32_t value);
    int32_t GetInteger(int32_t id) const;
    int32_t GetInteger(std::string_view name) const;
    void SetBool(int32_t id, bool value);
    void SetBool(std::string_view name, bool value);
    bool GetBool(int32_t id) const;  // also answers whether a trigger is set
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it fires (which clears it) or until reset.
    void SetTrigger(int32_t id);
    void SetTrigger(std::string_view name);
    void ResetTrigger(int32_t id);
    void ResetTrigger(std::string_view name);
    bool HasParameter(int32_t id) const;

    // --- states and time
    // A transition changes the current state at once; the pose cross-fades over its blend.
    bool IsInState(std::string_view name) const;
    bool IsInState(int32_t stateId) const;
    const std::string& currentStateName() const;  // "" without a controller
    // Passes of the current state since it was entered: 2.25 is a quarter into the third pass
    // of a looping state; a non-looping state keeps counting past 1 while it holds its end.
    float normalizedTime() const { return static_cast<float>(_time); }
    bool isInTransition() const { return _blendDuration > 0.f && _blendElapsed < _blendDuration; }
    // Jumps to a state at once, with no blend and no transition.
    void Play(std::string_view state, float normalizedTime = 0.f);
    float speed() const { return _speed; }
    void SetSpeed(float speed);  // >= 0; multiplies every state's speed
    bool unscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    // false (the default): deactivating the object and activating it again starts the graph anew,
    // parameters at their defaults (what a pooled or re-shown character needs).
    bool keepStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }
    const Pose& pose() const { return _pose; }

    // --- events. Each event of the current state fires once per pass, in time order, also when
    // one step skips past it (a step over two passes fires it twice). They are delivered after
    // the step, first to listeners (in the order added; a listener whose owner is gone is
    // skipped and dropped), then to the AnimationEventReceiver components of this object.
    using EventListener = std::function<void(const AnimationEvent&)>;
    // `owner` (may be null) ties the listener to an object: once it is destroyed the listener is
    // never called. Returns a handle for RemoveEventListener.
    int AddEventListener(Object* owner, EventListener listener);
    void RemoveEventListener(int handle);

    // --- stepping
    // One step of `seconds` (scaled by speed). LateUpdate calls it with the frame time; tests
    // and tools may call it directly.
    void Advance(float seconds);

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float number = 0.f;  // float parameters
        int32_t integer = 0;
        bool flag = false;     // bools and triggers
        float velocity = 0.f;  // damped SetFloat
    };
    struct Listener {
        int handle = 0;
        bool hasOwner = false;
        Ref<Object> owner;
        EventListener call;
    };

    void Restart();
    // The parameter's value slot when it exists and is of a kind `accepts`; warns (once per
    // parameter) otherwise. `name` is "" when the caller gave an id.
    const Value* Slot(int32_t id, std::string_view name, bool (*accepts)(AnimatorParameterType),
                      const char* call) const;
    Value* Slot(int32_t id, std::string_view name, bool (*accepts)(AnimatorParameterType), const char* call);
    void WarnOnce(const std::string& message) const;
    void SetFloatValue(int32_t id, std::string_view name, float value);
    void SetFlag(int32_t id, std::string_view name, bool trigger, bool value, const char* call);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool TryTransition();
    void Enter(int32_t state, float blend);
    double AdvanceSegment(double seconds);
    void CollectEvents(double from, double to);
    Pose CurrentPose() const;
    void Deliver();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Value> _values;
    int32_t _state = -1;
    double _time = 0.0;                // normalised time of the current state
    bool _entryEventsPending = false;  // events at 0 fire on the first step after entering
    Pose _pose;
    Pose _blendFrom;
    float _blendDuration = 0.f;
    float _blendElapsed = 0.f;
    float _speed = 1.f;
    bool _unscaledTime = false;
    bool _keepStateOnDisable = false;
    bool _restartOnEnable = false;
    std::vector<Listener> _listeners;
    int _nextHandle = 1;
    std::vector<AnimationEvent> _fired;
    mutable std::vector<std::string> _warned;  // each misuse is told once
};

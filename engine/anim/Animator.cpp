/*
 * Drives a state graph through time and turns it into poses and events. Parameter calls write into
 * value slots that conditions read later; each frame LateUpdate hands its time to Advance, which
 * alternates between trying a transition and advancing a segment until the time is spent. It then
 * evaluates the pose, hands it to an enabled CharacterRig and delivers the events collected on the
 * way. A controller has to be set before parameters are written, since without one there are no
 * slots. A state index of -1 means there is nothing to play.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/CharacterRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

// One step is cut into segments at pass boundaries and exit times; this bounds the work of a
// huge step (the rest of it is dropped) and of graphs whose conditions bounce between states.
constexpr int kMaxSegments = 256;
// Slack for exit times, in passes: a time that rounding left at 0.7499999 still counts as having
// reached an exit time of 0.75.
constexpr double kTimeEpsilon = 1e-6;

// These predicates are passed to Slot as plain function pointers, to say which kinds of parameter
// a call may touch.
bool IsFloat(AnimatorParameterType t) { return t == AnimatorParameterType::Float; }
bool IsInt(AnimatorParameterType t) { return t == AnimatorParameterType::Int; }
bool IsBool(AnimatorParameterType t) { return t == AnimatorParameterType::Bool; }
bool IsTrigger(AnimatorParameterType t) { return t == AnimatorParameterType::Trigger; }
bool IsFlag(AnimatorParameterType t) { return IsBool(t) || IsTrigger(t); }

// An empty name means the caller gave only an id, so the warning can show no more than the number.
std::string Describe(int32_t id, std::string_view name) {
    return name.empty() ? "id " + std::to_string(id) : "\"" + std::string(name) + "\"";
}

}  // namespace

// --- controller -----------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // Old warnings spoke of the previous graph; clearing them lets the same misuse be reported
    // again for the new one.
    _warned.clear();
    Restart();
}

// Shared by SetController and OnEnable. The reset comes before the early return, so a null or
// stateless controller leaves no state, values or undelivered events behind.
void Animator::Restart() {
    _values.clear();
    _state = -1;
    _time = 0.0;
    _blendDuration = 0.f;
    _blendElapsed = 0.f;
    _fired.clear();
    _pose = {};
    if (!_controller || _controller->states().empty()) return;
    for (const auto& p : _controller->parameters()) {
        Value value;
        value.number = p.defaultFloat;
        value.integer = p.defaultInt;
        // A trigger starts unset whatever default its data carries; only a bool takes defaultBool.
        value.flag = p.type == AnimatorParameterType::Bool && p.defaultBool;
        // One slot per parameter in the controller's order, so a parameter index is valid in both
        // lists. Slot and ConditionsHold rely on this.
        _values.push_back(value);
    }
    _state = _controller->entryState();
    _entryEventsPending = true;
    // Gives pose() the entry state's pose before the first step has run.
    _pose = CurrentPose();
}

// --- parameters -----------------------------------------------------------------------------

void Animator::WarnOnce(const std::string& message) const {
    // The whole text is the key, so SetFloat and GetFloat on the same unknown name each warn once.
    if (std::find(_warned.begin(), _warned.end(), message) != _warned.end()) return;
    _warned.push_back(message);
    Log::Warning("Animator on \"" + name() + "\": " + message);
}

// Checks for a controller, then for the parameter, then for its kind, and returns null after a
// warning at the first failure. The pointer leads into _values, so it must not be kept across a
// Restart, which rebuilds that list.
const Animator::Value* Animator::Slot(int32_t id, std::string_view paramName,
                                      bool (*accepts)(AnimatorParameterType), const char* call) const {
    if (!_controller) {
        WarnOnce(std::string(call) + "(" + Describe(id, paramName) + ") with no controller; set one first");
        return nullptr;
    }
    const int32_t index = _controller->FindParameter(id);
    if (index < 0) {
        WarnOnce(std::string(call) + ": the state graph has no parameter " + Describe(id, paramName));
        return nullptr;
    }
    const AnimatorParameter& p = _controller->parameters()[static_cast<size_t>(index)];
    if (!accepts(p.type)) {
        WarnOnce(std::string(call) + ": parameter \"" + p.name + "\" is a " + std::string(ToString(p.type)));
        return nullptr;
    }
    return &_values[static_cast<size_t>(index)];
}

Animator::Value* Animator::Slot(int32_t id, std::string_view paramName,
                                bool (*accepts)(AnimatorParameterType), const char* call) {
    // Casting const away is legitimate because this overload runs only on a non-const Animator,
    // whose slots are not const.
    return const_cast<Value*>(std::as_const(*this).Slot(id, paramName, accepts, call));
}

void Animator::SetFloatValue(int32_t id, std::string_view paramName, float value) {
    Value* v = Slot(id, paramName, IsFloat, "SetFloat");
    if (!v) return;
    // A stored NaN would make ordered comparisons false from then on, so the slot keeps its last
    // finite value.
    if (!std::isfinite(value)) {
        WarnOnce("SetFloat(" + Describe(id, paramName) + ") with a value that is not finite; ignored");
        return;
    }
    v->number = value;
    // A direct set ends any damped motion; the next damped call starts from rest.
    v->velocity = 0.f;
}

void Animator::SetFloat(int32_t id, float value) { SetFloatValue(id, {}, value); }
void Animator::SetFloat(std::string_view n, float value) { SetFloatValue(StringToHash(n), n, value); }

void Animator::SetFloat(int32_t id, float value, float dampTime, float deltaTime) {
    // With no damping time the value jumps straight to the target, with the same checks as the
    // plain setter.
    if (dampTime <= 0.f) {
        SetFloatValue(id, {}, value);
        return;
    }
    Value* v = Slot(id, {}, IsFloat, "SetFloat");
    // Written as a negated comparison so that a NaN deltaTime is refused along with zero and
    // negative ones; the value and its velocity then stay as they were.
    if (!v || !std::isfinite(value) || !(deltaTime > 0.f)) return;
    // The velocity lives in the slot between calls, which is what makes successive frames one
    // continuous motion.
    v->number = Mathf::SmoothDamp(v->number, value, v->velocity, dampTime, deltaTime);
}

float Animator::GetFloat(int32_t id) const {
    const Value* v = Slot(id, {}, IsFloat, "GetFloat");
    return v ? v->number : 0.f;
}
float Animator::GetFloat(std::string_view n) const {
    const Value* v = Slot(StringToHash(n), n, IsFloat, "GetFloat");
    return v ? v->number : 0.f;
}

void Animator::SetInteger(int32_t id, int32_t value) {
    if (Value* v = Slot(id, {}, IsInt, "SetInteger")) v->integer = value;
}
void Animator::SetInteger(std::string_view n, int32_t value) {
    if (Value* v = Slot(StringToHash(n), n, IsInt, "SetInteger")) v->integer = value;
}
int32_t Animator::GetInteger(int32_t id) const {
    const Value* v = Slot(id, {}, IsInt, "GetInteger");
    return v ? v->integer : 0;
}
int32_t Animator::GetInteger(std::string_view n) const {
    const Value* v = Slot(StringToHash(n), n, IsInt, "GetInteger");
    return v ? v->integer : 0;
}

// The trigger argument selects the one kind accepted, so SetBool on a trigger, or SetTrigger on a
// bool, warns and changes nothing.
void Animator::SetFlag(int32_t id, std::string_view paramName, bool trigger, bool value, const char* call) {
    if (Value* v = Slot(id, paramName, trigger ? IsTrigger : IsBool, call)) v->flag = value;
}
void Animator::SetBool(int32_t id, bool value) { SetFlag(id, {}, false, value, "SetBool"); }
void Animator::SetBool(std::string_view n, bool value) {
    SetFlag(StringToHash(n), n, false, value, "SetBool");
}
void Animator::SetTrigger(int32_t id) { SetFlag(id, {}, true, true, "SetTrigger"); }
void Animator::SetTrigger(std::string_view n) { SetFlag(StringToHash(n), n, true, true, "SetTrigger"); }
void Animator::ResetTrigger(int32_t id) { SetFlag(id, {}, true, false, "ResetTrigger"); }
void Animator::ResetTrigger(std::string_view n) { SetFlag(StringToHash(n), n, true, false, "ResetTrigger"); }

bool Animator::GetBool(int32_t id) const {
    const Value* v = Slot(id, {}, IsFlag, "GetBool");
    return v && v->flag;
}
bool Animator::GetBool(std::string_view n) const {
    const Value* v = Slot(StringToHash(n), n, IsFlag, "GetBool");
    return v && v->flag;
}

// Unlike the getters this asks the controller directly, so probing for an optional parameter logs
// nothing.
bool Animator::HasParameter(int32_t id) const { return _controller && _controller->FindParameter(id) >= 0; }

// --- states ---------------------------------------------------------------------------------

bool Animator::IsInState(std::string_view stateName) const {
    // A state index of 0 or more implies a controller, because Restart resets it to -1 whenever
    // there is none.
    return _state >= 0 && _controller->states()[static_cast<size_t>(_state)].name == stateName;
}

bool Animator::IsInState(int32_t stateId) const {
    return _state >= 0 && _controller->states()[static_cast<size_t>(_state)].id == stateId;
}

const std::string& Animator::currentStateName() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return _state >= 0 ? _controller->states()[static_cast<size_t>(_state)].name : none;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int32_t index = _controller ? _controller->FindState(stateName) : -1;
    if (index < 0) {
        // Logged on every failed call, not once as for parameters; the current state plays on.
        Log::Warning("Animator on \"" + name() + "\": Play: no state \"" + std::string(stateName) + "\"");
        return;
    }
    _state = index;
    // Negative or non-finite starts become 0. Values above 1 are kept: 1.5 in a looping state
    // begins halfway through its second pass.
    _time = std::max(0.0, static_cast<double>(std::isfinite(normalizedTime) ? normalizedTime : 0.f));
    // Events at 0 are due only when starting exactly there. Started at 0.5, an event at 0.5 is not
    // fired in that pass but one at 0.6 is.
    _entryEventsPending = _time == 0.0;
    _blendDuration = 0.f;
    _blendElapsed = 0.f;
    _pose = CurrentPose();
}

void Animator::SetSpeed(float speed) {
    // The negated test also catches NaN, which a plain speed < 0 would let through.
    if (!(speed >= 0.f) || !std::isfinite(speed)) {
        Log::Warning("Animator on \"" + name() + "\": SetSpeed(" + std::to_string(speed) +
                     "): the speed must be a finite number >= 0; using 0");
        speed = 0.f;
    }
    _speed = speed;
}

// --- events ---------------------------------------------------------------------------------

int Animator::AddEventListener(Object* owner, EventListener listener) {
    Listener l;
    l.handle = _nextHandle++;
    // Remembered apart from the reference, because a null owner alone could mean either that none
    // was given or that it has since been destroyed.
    l.hasOwner = owner != nullptr;
    l.owner = owner;
    l.call = std::move(listener);
    _listeners.push_back(std::move(l));
    return _listeners.back().handle;
}

void Animator::RemoveEventListener(int handle) {
    std::erase_if(_listeners, [handle](const Listener& l) { return l.handle == handle; });
}

void Animator::Deliver() {
    if (_fired.empty()) return;
    // Listeners may change the animator (a trigger, another state): this step's list is taken first.
    std::vector<AnimationEvent> fired = std::move(_fired);
    // A moved-from vector has no guaranteed contents; clearing it makes sure events collected
    // during delivery start from an empty list.
    _fired.clear();
    for (const AnimationEvent& event : fired) {
        // Iterates over a copy, since a listener may add or remove listeners. One added during an
        // event is first called for the next event.
        const std::vector<Listener> listeners = _listeners;
        for (const Listener& l : listeners) {
            if (l.hasOwner && !l.owner) continue;
            // An earlier listener may have removed this one during the same event; the copy still
            // holds it, so the live list decides.
            const bool stillAdded = std::any_of(_listeners.begin(), _listeners.end(),
                                                [&](const Listener& x) { return x.handle == l.handle; });
            if (stillAdded && l.call) l.call(event);
        }
        for (AnimationEventReceiver* receiver : gameObject()->GetComponents<AnimationEventReceiver>()) {
            // The receiver interface is not itself a Component, so a cross-cast is needed to learn
            // whether it is active and enabled.
            auto* component = dynamic_cast<Component*>(receiver);
            if (component && component->isActiveAndEnabled()) receiver->OnAnimationEvent(event);
        }
    }
    // Dropped only after the loops; until then the owner test above skips them.
    std::erase_if(_listeners, [](const Listener& l) { return l.hasOwner && !l.owner; });
}

// --- stepping -------------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    // All conditions must hold, so a transition without any passes at once and is limited only by
    // its exit time, if it has one.
    const auto& parameters = _controller->parameters();
    for (const AnimatorCondition& c : transition.conditions) {
        const Value& v = _values[static_cast<size_t>(c.parameter)];
        // Int parameters are converted to float so that both number kinds share the comparisons
        // below.
        const bool isInt = parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
        const float number = isInt ? static_cast<float>(v.integer) : v.number;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::AtLeast:
                holds = number >= c.threshold;
                break;
            case AnimatorConditionMode::AtMost:
                holds = number <= c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != c.threshold;
                break;
            case AnimatorConditionMode::True:
            case AnimatorConditionMode::Trigger:
                holds = v.flag;
                break;
            case AnimatorConditionMode::False:
                holds = !v.flag;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Any-state transitions first, then the current state's, each list in file order; the first
// that may fire does, and consumes the triggers it tested.
bool Animator::TryTransition() {
    auto eligible = [&](const AnimatorTransition& t) {
        // Time counts passes without wrapping, so an exit time is a threshold and not a moment:
        // one of 0.75 is still satisfied at 1.2 if the conditions come true only then.
        return (!t.exitTime || _time + kTimeEpsilon >= *t.exitTime) && ConditionsHold(t);
    };
    const AnimatorTransition* chosen = nullptr;
    for (const auto& t : _controller->anyState()) {
        // Without this skip, an any-state transition whose condition stays true would re-enter its
        // target again and again and hold it at time 0.
        if (t.to == _state && !t.toSelf) continue;
        if (eligible(t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen) {
        for (const auto& t : _controller->states()[static_cast<size_t>(_state)].transitions) {
            if (eligible(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) return false;
    // Only the chosen transition's triggers are cleared, so they cannot fire it again later in the
    // same step; other triggers stay set.
    for (const AnimatorCondition& c : chosen->conditions)
        if (c.mode == AnimatorConditionMode::Trigger) _values[static_cast<size_t>(c.parameter)].flag = false;
    Enter(chosen->to, chosen->blend);
    return true;
}

void Animator::Enter(int32_t state, float blend) {
    // Must be taken before the state changes. During a cross-fade it captures the mixed pose, so
    // an interrupted blend continues from what is on screen instead of jumping.
    _blendFrom = CurrentPose();
    _state = state;
    _time = 0.0;
    _entryEventsPending = true;
    _blendDuration = blend;
    _blendElapsed = 0.f;
}

// Advances the current state up to the next pass boundary or exit time (whichever is first)
// and collects the events on the way. Returns the seconds used.
double Animator::AdvanceSegment(double seconds) {
    const AnimatorState& s = _controller->states()[static_cast<size_t>(_state)];
    // A state 2 s long at speed 1 gives 0.5 passes per second.
    const double rate = static_cast<double>(s.speed) / s.length;  // passes per second
    _blendElapsed += static_cast<float>(seconds);                 // corrected below when cut short
    // A state that stands still uses up the whole step, which ends the loop in Advance, while its
    // cross-fade still progresses.
    if (rate <= 0.0) return seconds;
    const double t0 = _time;
    double stop = std::numeric_limits<double>::infinity();
    if (s.loop) {
        // From 2.25 the boundary is 3.0; from exactly 3.0 it is 4.0, so a segment starting on a
        // boundary still moves forward.
        stop = std::floor(t0) + 1.0;
    } else if (t0 < 1.0) {
        stop = 1.0;
    }
    // Stops only at exit times strictly ahead, so a segment never ends where it began. Any-state
    // transitions are included because they may carry exit times too.
    auto cutAtExitTimes = [&](const std::vector<AnimatorTransition>& list) {
        for (const auto& t : list)
            if (t.exitTime && *t.exitTime > t0 && *t.exitTime < stop) stop = *t.exitTime;
    };
    cutAtExitTimes(s.transitions);
    cutAtExitTimes(_controller->anyState());
    // For example, at time 0.5 and rate 0.5 with a stop at 0.75, a step of 1 s reaches the stop
    // after 0.5 s: half a second is used and the other half is taken back from the blend. With no
    // stop ahead this is infinite and nothing is cut.
    const double toStop = (stop - t0) / rate;
    double used = seconds;
    double t1 = t0 + seconds * rate;
    if (seconds >= toStop) {
        used = toStop;
        // Assigned rather than computed, so rounding cannot leave the time just short of the
        // boundary.
        t1 = stop;
        _blendElapsed -= static_cast<float>(seconds - used);
    }
    CollectEvents(t0, t1);
    _time = t1;
    return used;
}

// Events whose moment (pass + time) lies in (from, to]; also at `from` right after entering.
void Animator::CollectEvents(double from, double to) {
    const bool includeStart = _entryEventsPending;
    // Cleared even when the state has no events, so the start of a state is included in its first
    // moving segment only.
    _entryEventsPending = false;
    const AnimatorState& s = _controller->states()[static_cast<size_t>(_state)];
    if (s.events.empty()) return;
    const double first = std::floor(from);
    // A segment never crosses a pass boundary, so it sees at most this pass and the next's start.
    for (double pass = first; pass <= first + 1.0; pass += 1.0) {
        if (!s.loop && pass > 0.0) break;
        for (const AnimatorStateEvent& e : s.events) {
            const double at = pass + e.time;
            // The half-open range keeps an event on a boundary from firing twice: one at time 0 of
            // a loop fires in the segment from 0.8 to 1.0, and the segment starting at 1.0 leaves
            // it out.
            if ((at > from || (includeStart && at == from)) && at <= to)
                _fired.push_back(AnimationEvent{e.name, s.name, e.time, this});
        }
    }
}

Pose Animator::CurrentPose() const {
    if (_state < 0) return {};
    const AnimatorState& s = _controller->states()[static_cast<size_t>(_state)];
    // A looping state at 2.25 is posed at 0.25; a non-looping one at 2.25 holds its end at 1.
    const double t = s.loop ? _time - std::floor(_time) : std::min(_time, 1.0);
    Pose pose = ProceduralPose::Evaluate(s.pose, static_cast<float>(t));
    // isInTransition guarantees a duration above 0 and an elapsed time below it, so the division
    // is defined and the weight stays under 1.
    if (isInTransition()) pose = Pose::Blend(_blendFrom, pose, _blendElapsed / _blendDuration);
    return pose;
}

void Animator::Advance(float seconds) {
    if (!_controller || _state < 0) return;
    // Speed scales the step itself, so cross-fades run faster or slower along with the states. An
    // unusable step counts as 0, yet transitions are still tried and the pose refreshed.
    double remaining = std::isfinite(seconds) && seconds > 0.f ? static_cast<double>(seconds) * _speed : 0.0;
    // Tried before time moves, so parameters set this frame take effect first and the newly
    // entered state receives the whole step.
    TryTransition();
    for (int i = 0; i < kMaxSegments && remaining > 0.0; ++i) {
        remaining -= AdvanceSegment(remaining);
        // Tried after each segment, so a transition fires right at its exit time and the time left
        // over goes to the state it enters.
        TryTransition();
    }
    _pose = CurrentPose();
    if (auto* rig = GetComponent<CharacterRig>(); rig && rig->enabled()) rig->Apply(_pose);
    // Comes last, so listeners see the finished pose and can call Play or set triggers without
    // disturbing the loop above.
    Deliver();
}

void Animator::LateUpdate() { Advance(_unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// Only notes the restart, so the old state and parameters can still be read while the component is
// disabled.
void Animator::OnDisable() { _restartOnEnable = !_keepStateOnDisable; }

void Animator::OnEnable() {
    // The flag is unset until a disable, so the first enable does not wipe parameters set
    // beforehand.
    if (!_restartOnEnable) return;
    _restartOnEnable = false;
    Restart();
}

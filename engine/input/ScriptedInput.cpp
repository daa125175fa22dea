/*
 * Holds pending entries and, once per frame, takes out the due ones, sorts them and calls their
 * actions with the input system. Key and pointer actions push InputEvents, while the axis actions
 * change the input system at once. Entries store offsets and the origin is subtracted only when
 * the clock is read, which is how a restart shifts them. An entry leaves the list before its
 * action runs, so it plays once.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace {
// Real time on the virtual clock is a sum of frame times: 30 frames of 1/60 s may fall a hair
// short of 0.5 s.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

ScriptedInput::ScriptedInput() { Restart(); }

void ScriptedInput::Restart() {
    _originTime = Time::realtimeAsDouble();
    _originFrame = Time::frameCount();
}

void ScriptedInput::Clear() { _entries.clear(); }

double ScriptedInput::time() const { return Time::realtimeAsDouble() - _originTime; }
int64_t ScriptedInput::frame() const { return Time::frameCount() - _originFrame; }

ScriptedInput& ScriptedInput::Add(Entry entry) {
    // Clear and Restart leave the counter alone, so a later entry has the higher number. std::sort
    // is not stable; this number settles ties.
    entry.order = _nextOrder++;
    _entries.push_back(std::move(entry));
    return *this;
}

ScriptedInput& ScriptedInput::At(double seconds, Action action) {
    Entry e;
    e.time = seconds;
    e.action = std::move(action);
    return Add(std::move(e));
}

ScriptedInput& ScriptedInput::AtFrame(int64_t frame, Action action) {
    Entry e;
    e.byFrame = true;
    e.frame = frame;
    e.action = std::move(action);
    return Add(std::move(e));
}

void ScriptedInput::Run(InputSystem& input) {
    if (_entries.empty()) return;
    const double now = time();
    const int64_t frameNow = frame();
    std::vector<Entry> due;
    std::vector<Entry> later;
    for (Entry& e : _entries) {
        // Both tests accept entries already past, so frame 0, or a time that a long frame jumped
        // over, still runs.
        const bool isDue = e.byFrame ? e.frame <= frameNow : e.time <= now + kTimeEpsilon;
        (isDue ? due : later).push_back(std::move(e));
    }
    // This must come before the actions run: done afterwards, it would wipe the entries they add.
    _entries = std::move(later);
    // With 0.5 s, frame 30 and 0.2 s all due, frame 30 runs first, then 0.2 s, then 0.5 s. Two
    // frame entries compare by order alone, whatever their frame numbers.
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        if (a.byFrame != b.byFrame) return a.byFrame;
        if (!a.byFrame && a.time != b.time) return a.time < b.time;
        return a.order < b.order;
    });
    // Actions may add entries (a press schedules its release): they land in _entries, not in `due`.
    for (Entry& e : due)
        if (e.action) e.action(input);
}

// --- actions --------------------------------------------------------------------------------

ScriptedInput::Action ScriptedInput::Queue(InputEvent event) {
    return [event = std::move(event)](InputSystem&) { InputEvents::Push(event); };
}

ScriptedInput::Action ScriptedInput::ThenNextFrame(Action now, Action next) {
    // The follow-up is scheduled when the first half runs, not when the action is built: run in
    // frame 3, it is due in frame 4. A Clear in between drops it.
    return [now = std::move(now), next = std::move(next)](InputSystem& input) {
        now(input);
        input.script().AtFrame(input.script().frame() + 1, next);
    };
}

ScriptedInput::Action ScriptedInput::Send(InputEvent event) { return Queue(std::move(event)); }

ScriptedInput::Action ScriptedInput::Axis(std::string name, float value) {
    return [name = std::move(name), value](InputSystem& input) { input.SetAxis(name, value); };
}

ScriptedInput::Action ScriptedInput::ReleaseAxis(std::string name) {
    return [name = std::move(name)](InputSystem& input) { input.ReleaseAxis(name); };
}

ScriptedInput::Action ScriptedInput::KeyDown(KeyCode key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    return Queue(std::move(e));
}

ScriptedInput::Action ScriptedInput::KeyUp(KeyCode key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyUp;
    e.key = key;
    return Queue(std::move(e));
}

ScriptedInput::Action ScriptedInput::Press(KeyCode key) { return ThenNextFrame(KeyDown(key), KeyUp(key)); }

namespace {
InputEvent PointerEvent(InputEvent::Kind kind, int pointerId, Vec2 position) {
    InputEvent e;
    e.kind = kind;
    e.pointerId = pointerId;
    e.position = position;
    return e;
}
}  // namespace

ScriptedInput::Action ScriptedInput::PointerDown(int pointerId, Vec2 position) {
    return Queue(PointerEvent(InputEvent::Kind::PointerDown, pointerId, position));
}
ScriptedInput::Action ScriptedInput::PointerMove(int pointerId, Vec2 position) {
    return Queue(PointerEvent(InputEvent::Kind::PointerMove, pointerId, position));
}
ScriptedInput::Action ScriptedInput::PointerUp(int pointerId, Vec2 position) {
    return Queue(PointerEvent(InputEvent::Kind::PointerUp, pointerId, position));
}
ScriptedInput::Action ScriptedInput::Tap(Vec2 position, int pointerId) {
    return ThenNextFrame(PointerDown(pointerId, position), PointerUp(pointerId, position));
}

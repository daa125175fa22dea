#pragma once
// A timeline of input for headless runs and tests: axis values, key presses and pointer events
// at given times or frames, played into the input system as if a player had made them.
//
//   input.script().At(0.5, ScriptedInput::Axis("Vertical", 1.f))
//                 .At(1.7, ScriptedInput::ReleaseAxis("Vertical"))
//                 .AtFrame(3, ScriptedInput::Tap({200.f, 300.f}));
//
// Times are seconds of real time (a player's hands do not slow down with the game) since the
// script was made or last restarted; frames count from there too, 1 being the next frame. An
// entry runs at the start of the first frame that reaches it, before that frame's events are
// read, so a key pressed "at 1 s" is down in that frame. Entries due in the same frame run
// frame entries first, then by time, then in the order added.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"

class InputSystem;

class ScriptedInput {
public:
    using Action = std::function<void(InputSystem&)>;

    ScriptedInput();

    ScriptedInput& At(double seconds, Action action);
    ScriptedInput& AtFrame(int64_t frame, Action action);
    void Restart();  // times and frames count from now; entries already added move with it
    void Clear();
    size_t pendingCount() const { return _entries.size(); }
    double time() const;    // seconds since the origin, as of this frame
    int64_t frame() const;  // frames since the origin

    // --- actions
    static Action Axis(std::string name, float value);  // held at value until released (SetAxis)
    static Action ReleaseAxis(std::string name);
    static Action KeyDown(KeyCode key);
    static Action KeyUp(KeyCode key);
    static Action Press(KeyCode key);                         // down now, up the next frame
    static Action PointerDown(int pointerId, Vec2 position);  // Pointer::kMouse, or a finger id
    static Action PointerMove(int pointerId, Vec2 position);
    static Action PointerUp(int pointerId, Vec2 position);
    static Action Tap(Vec2 position, int pointerId = 0);  // down now, up the next frame
    static Action Send(InputEvent event);                 // any event, as the window would queue it

    // Runs the entries that are due; the input system calls it once per frame.
    void Run(InputSystem& input);

private:
    struct Entry {
        bool byFrame = false;
        double time = 0.0;  // relative to the origin
        int64_t frame = 0;  // relative to the origin
        uint64_t order = 0;
        Action action;
    };
    ScriptedInput& Add(Entry entry);
    static Action Queue(InputEvent event);
    static Action ThenNextFrame(Action now, Action next);

    std::vector<Entry> _entries;
    double _originTime = 0.0;
    int64_t _originFrame = 0;
    uint64_t _nextOrder = 0;
};

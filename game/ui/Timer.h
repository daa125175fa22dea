#pragma once
// The countdown of the play screens (hider, hunter, collect): a ring that empties over the
// count, the whole seconds left in its middle, and a freeze button that, after a rewarded ad,
// stops the count for good (an infinity mark shows instead of the seconds).
//
// The count shows T, T-1, ... 0, one second of game time each; the countdown sound starts as 2
// shows, the time-out sound as 0 shows, and the completion runs one second after 0 showed
// (T + 1 seconds after the start, CountedTime then T + 1). The routine belongs to this
// component, so deactivating or destroying the timer's object stops it without completing.
//
// Objects (UiQuery paths under the screen that holds it): Timer, Timer/Text, Timer/Fill,
// Timer/Infinity, Timer/Freeze (the freeze button).
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ZEBehaviour.h"

class ZEButton;

class Timer : public ZEBehaviour {
public:
    static constexpr int kCountDownAt = 2;  // the second at which the countdown sound starts
    static constexpr float kSize = 210.f;   // canvas units, the ring's diameter

    Ref<Image> timerFill;        // radial fill, 1 at the start, 0 at the end
    Ref<GameObject> infinity;    // shown once frozen
    Ref<Text> timerText;         // whole seconds left
    Ref<ZEButton> freezeButton;  // the freeze-by-ad control

    // Fill full, freeze button shown, infinity hidden; the timer's object active only when
    // `enable` (a screen keeps it hidden until a countdown starts).
    void Init(bool enable);
    // Starts counting `time` seconds; `onComplete` (may be empty) runs one second after 0 shows.
    // Callers start a timer only when no countdown is running on it.
    void StartTimer(int time, std::function<void()> onComplete);
    // Holds the count, the ring and every playing effect sound (a grab in progress).
    void PauseTimer();
    void ResumeTimer();
    // The freeze button's operation: after the rewarded ad "FreezeTimer" the count stops for
    // good and its completion never runs.
    void FreezeTime();
    int CountedTime() const { return _countedTime; }  // seconds counted since the start
    bool IsCounting() const { return _timerRoutine.IsRunning(); }
    bool IsPaused() const { return _timerRoutine.IsPaused(); }

    // A timer at `position` (centre, canvas units) in `parent`, with its freeze button below it.
    static Timer* Build(Transform* parent, Vec2 position);

private:
    Routine CountDown(int time, std::function<void()> onComplete);
    void SetFill(float amount);
    float Fill() const;

    RoutineHandle _timerRoutine;
    Tween _timerFillTween;
    int _countedTime = 0;
};

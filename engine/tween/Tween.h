#pragma once
// Handle to a running tween, returned by every Tweens:: factory and used fluently:
//   Tweens::Scale(transform, Vec3(1), 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Ready(); });
// A handle is a number looked up in the engine's TweenManager, so it stays safe to keep and use
// after the tween ended or the engine went: it then answers "not active" and ignores calls.
// Settings apply to a tween that has not begun; change timing (delay, loops, speed) before
// the first frame. A tween placed in a sequence is driven by it: pause, kill and complete the
// sequence instead (the nested one refuses with a warning).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

class Object;
class TweenCore;
class TweenCurve;

enum class LoopType : int32_t {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop goes on from where the previous ended (value tweens only)
};

// How a rotation tween gets to its end angles.
enum class RotateMode : int32_t {
    Fast,           // the shortest way (at most 180 degrees)
    FastBeyond360,  // the angles themselves are tweened: (0, 720, 0) turns twice
};

class Tween {
public:
    Tween() = default;
    explicit Tween(uint64_t serial) : _serial(serial) {}

    uint64_t serial() const { return _serial; }  // 0 for an empty handle
    // Not completed, not killed, and its target (if any) still exists.
    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused (a tween in its delay is playing)
    bool IsNested() const;   // driven by a sequence
    // Share of the whole run elapsed (all loops; of the current loop for an endless one, or when
    // includeLoops is false), delay excluded. 0 once the tween is gone.
    float ElapsedPercentage(bool includeLoops = true) const;
    // Seconds of one loop (all loops: -1 when endless). Known for a speed-based tween once it
    // began; 0 once the tween is gone.
    float Duration(bool includeLoops = true) const;
    std::string id() const;

    // --- settings (fluent) ---
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float param);  // Back overshoot, Flash stroke count
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetEase(const TweenCurve& curve);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetUpdate(bool ignoreTimeScale);                         // true: runs on real time
    // The duration given to the factory is read as a speed (units, or degrees, per second);
    // the duration is the distance over the speed, measured when the tween begins.
    Tween& SetSpeedBased(bool speedBased = true);
    // The end value is an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    Tween& SetId(std::string id);
    // Any scene object. Kill/Complete/IsTweening by target find it, and the tween dies,
    // silently, once the object is destroyed: set it when the callbacks touch that object.
    Tween& SetTarget(Object* target);

    // --- callbacks (one of each; a new one replaces the old) ---
    Tween& OnStart(std::function<void()> fn);     // once, when the delay is over
    Tween& OnUpdate(std::function<void()> fn);    // every frame the tween moves
    Tween& OnComplete(std::function<void()> fn);  // at the end (each pass, nested in a looping sequence)
    Tween& OnKill(std::function<void()> fn);      // once, when it goes, completed or not

    // --- control ---
    void Pause();
    void Resume();
    void TogglePause();
    // Ends it at once; with complete, first jumps to the end and runs the completion.
    void Kill(bool complete = false);
    void Complete();  // jumps to the end; an endless tween ends its loop in progress

protected:
    TweenCore* Core() const;
    TweenCore* RootCore(const char* what) const;  // null (and a warning) for a nested tween
    uint64_t _serial = 0;
};

#pragma once
// What runs behind a Tween handle: timing (delay, one loop's duration, loops), easing, the
// callbacks, the id and the target. A root tween is owned by the TweenManager, a nested one by
// its sequence; game code never holds one, it holds a Tween handle.
//
// Time model: `position` runs from 0 through the delay and then through the loops. Moving to a
// position replays the loop passes crossed on the way (a sequence needs each one for its
// callbacks), then the update and completion callbacks. Any callback may kill, complete or
// create tweens: after each one the walk checks the root's epoch and stops if it changed.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class TweenManager;

class TweenCore {
public:
    explicit TweenCore(float durationOrSpeed);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- settings (written through the Tween handle) ---
    std::string id;
    Ref<Object> target;
    bool hasTarget = false;
    float delay = 0.f;  // seconds
    int loops = 1;      // -1: endless
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    bool speedBased = false;
    bool relative = false;
    Ease ease = Ease::OutQuad;  // when a tween sets none
    std::optional<float> easeParam;
    std::function<float(float)> curve;  // replaces `ease` when set
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // --- state ---
    uint64_t serial() const { return _serial; }
    bool alive() const { return _alive; }
    bool playing() const { return _playing; }
    void SetPlaying(bool playing) { _playing = playing; }
    bool begun() const { return _begun; }  // moved at least once
    bool completed() const { return _completed; }
    bool IsRoot() const { return _parent == nullptr; }
    TweenCore* parent() const { return _parent; }
    int64_t createdFrame() const { return _createdFrame; }
    // The duration is fixed: a sequence has laid its nested tweens out.
    bool durationLocked() const { return _durationLocked; }
    bool TargetsAlive() const { return (!hasTarget || target) && (!_hasBound || _bound); }

    virtual double Duration() const { return _duration; }  // one loop, seconds
    double LoopsLength() const;                            // all loops; infinite when endless
    double TotalLength() const { return delay + LoopsLength(); }
    float ElapsedPercentage(bool includeLoops) const;

    // --- running ---
    void Advance(double dt);  // root: moves by dt seconds
    // Moves to `pos` (seconds from the start of the delay). False when a callback changed the
    // tree under the walk (the caller stops); true otherwise.
    bool GotoPosition(double pos);
    void Complete();
    void Kill(bool complete);
    void KillSilently();  // its target is gone: no callbacks at all

    // Self or any nested tween satisfies pred.
    bool Matches(const std::function<bool(const TweenCore&)>& pred) const;
    virtual void ForEachChild(const std::function<void(TweenCore&)>& /*fn*/) {}
    // Placed in a sequence: from now on `parent` drives it and its duration is fixed.
    void AdoptInto(TweenCore* parent);
    void LockDuration();

protected:
    // Reads the start values; called once, when the delay is over (and by LockDuration).
    virtual void Startup() = 0;
    virtual double Distance() const { return 0.0; }  // start to end, for speed-based timing
    // Shows the eased fraction of loop `loop` (incremental loops add whole changes).
    virtual void ApplyFraction(float /*eased*/, int64_t /*loop*/) {}
    // One loop pass, `from` -> `to` in seconds of the loop, already turned round for a
    // backwards yoyo loop; `fresh`: the pass begins a loop. The default shows `to`.
    virtual bool Render(int64_t loop, double from, double to, bool fresh, bool first);
    virtual void OnCompleted() {}  // before the completion callback

    float EaseFraction(float x) const;
    // True when the walk must stop: the root was killed, completed or moved by a callback.
    bool Stale(uint64_t epoch) const;
    uint64_t epoch() const;
    void Call(const std::function<void()>& fn);
    void Bind(Object* object);  // the object the getter and setter touch

    double _duration = 0.0;
    double _speed = 0.0;

private:
    friend class TweenManager;
    bool Begin(uint64_t epoch);
    bool RunPasses(double prev, double cur, bool first, uint64_t epoch);
    bool TargetLost();  // returns what GotoPosition should
    void Finish(bool silent);
    void MarkDead(bool silent);

    Ref<Object> _bound;
    bool _hasBound = false;
    uint64_t _serial = 0;
    TweenManager* _manager = nullptr;
    TweenCore* _parent = nullptr;
    TweenCore* _root = this;
    uint64_t _epoch = 0;  // root only
    int64_t _createdFrame = 0;
    double _position = 0.0;
    bool _alive = true;
    bool _playing = true;
    bool _begun = false;
    bool _started = false;  // the delay is over and the start values are read
    bool _startCalled = false;
    bool _completed = false;
    bool _completing = false;
    bool _evaluated = false;
    bool _durationLocked = false;
};
